#pragma once

#include "platform/Bounds.h"
#include "platform/Transform.h"
#include "platform/TransformWatches.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Platform {

class Renderer;

// Every enabled renderer of an engine, with its world box in a uniform grid of cells, so that what
// a view sees costs the cells it meets and not the scene's size. Renderers join when enabled and
// leave when disabled or destroyed. A renderer whose transform has moved once is a mover from then
// on: it leaves its cell and its box is read again at every query (the few things that move, never
// the blocks of a level). Transforms report their moves through a watch, so unmoved renderers are
// never polled.
//
// Listeners (the draw lists) hear of every join, leave and change at once, so they can patch what
// they built from the index instead of rebuilding it.
class RendererIndex : private Transform::Watcher {
public:
    static constexpr float CellSize = 16.0f;
    static constexpr std::uint32_t NoCell = 0xffffffffu;

    struct Entry {
        Renderer* renderer = nullptr; // none for a free entry
        Bounds bounds;                // of a resting renderer; read again for a mover
        std::uint64_t order = 0;      // the order renderers joined in
        std::uint32_t cell = NoCell;  // a mover's is NoCell
        std::uint32_t place = 0;      // in its cell's members, or in the movers
        std::uint32_t watch = 0;      // 0: polled (no watch place was free), so a mover from the start
        bool moving = false;
    };
    struct Cell {
        Bounds bounds; // around every box that was ever in it, so never too small
        std::vector<std::uint32_t> members;
        std::uint64_t version = 0; // bumped when a member joins or leaves
    };
    class Listener {
    public:
        virtual void rendererJoined(std::uint32_t id) = 0;
        // The entry is still readable, the renderer is not.
        virtual void rendererLeft(std::uint32_t id) = 0;
        // Moved, reshaped or recoloured.
        virtual void rendererChanged(std::uint32_t id) = 0;
        // The index is going (its engine is): forget it.
        virtual void indexGone() = 0;

    protected:
        ~Listener() = default;
    };

    RendererIndex();
    ~RendererIndex();
    RendererIndex(const RendererIndex&) = delete;
    RendererIndex& operator=(const RendererIndex&) = delete;

    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    // The renderer's box or look changed without its transform moving.
    void changed(Renderer& renderer);

    void addListener(Listener& listener);
    void removeListener(Listener& listener);

    const Entry& entry(std::uint32_t id) const { return entries_[id]; }
    // The entry's box now (a mover's is read from its renderer).
    Bounds boundsOf(std::uint32_t id) const;
    std::size_t size() const { return entries_.size() - 1 - free_.size(); }
    const std::vector<Cell>& cells() const { return cells_; }
    const std::vector<std::uint32_t>& movers() const { return movers_; }
    // Every live entry, in no particular order.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (std::uint32_t id = 1; id < entries_.size(); ++id) {
            if (entries_[id].renderer) {
                visit(id);
            }
        }
    }

    // The entries whose boxes meet the convex region the planes bound (a box is out when it lies
    // wholly behind one plane, as the camera's frustum test has it): whole cells inside it without a
    // look at their members, members of cells on its edge one by one, and the movers.
    void query(std::span<const glm::vec4> planes, std::vector<std::uint32_t>& out) const;

    enum class Side { Outside, Crossing, Inside };
    static Side sideOf(std::span<const glm::vec4> planes, const Bounds& bounds);

private:
    struct CellKey {
        std::int32_t x, y, z;
        bool operator==(const CellKey&) const = default;
    };
    struct CellKeyHash {
        std::size_t operator()(const CellKey& key) const;
    };

    void transformMoved(std::uint32_t tag) override;
    void makeMover(std::uint32_t id);
    void place(std::uint32_t id);
    void unplace(std::uint32_t id);
    void unwatch(std::uint32_t id);
    template <class Call>
    void tell(Call call);

    std::vector<Entry> entries_; // entry 0 is never used
    std::vector<std::uint32_t> free_;
    std::vector<Cell> cells_;
    std::unordered_map<CellKey, std::uint32_t, CellKeyHash> cellAt_;
    std::vector<std::uint32_t> movers_;
    TransformWatches watches_;
    std::vector<Listener*> listeners_;
    std::uint64_t joined_ = 0;
};

} // namespace Platform
