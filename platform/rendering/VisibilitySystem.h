#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"
#include "platform/rendering/RendererIndex.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Platform {

class Camera;
class Renderer;

// Once per frame, before drawing: which renderers any camera sees. An object whose renderer comes
// into view or leaves it hears of it through onBecameVisible / onBecameInvisible (every component,
// enabled or not), in the order the renderers were enabled. A switched-off renderer that was seen
// reports itself invisible at the next pass.
//
// The pass reads the renderers' index: a cell of resting renderers wholly in or out of every view
// settles all its members at once, and is looked at again only when a view or the cell changes, so
// a frame costs the views' edges and the movers, not the level's size.
class VisibilitySystem : public EngineSystem, private RendererIndex::Listener {
public:
    VisibilitySystem();
    ~VisibilitySystem() override;
    VisibilitySystem(const VisibilitySystem&) = delete;
    VisibilitySystem& operator=(const VisibilitySystem&) = delete;

    void render() override;

private:
    using Planes = std::array<glm::vec4, 6>;
    struct CellState {
        std::uint64_t version = 0;
        RendererIndex::Side side = RendererIndex::Side::Crossing;
        bool known = false;
    };
    struct Change {
        std::uint64_t order;
        Ref<Renderer> renderer;
        bool visible;
    };

    void rendererJoined(std::uint32_t) override {}
    void rendererLeft(std::uint32_t id) override;
    void rendererChanged(std::uint32_t) override {}
    void indexGone() override { index_ = nullptr; }

    RendererIndex::Side sideOf(const Bounds& bounds) const;
    void settle(std::uint32_t id, bool visible);
    void deliver();

    RendererIndex* index_ = nullptr;
    std::vector<Planes> views_;
    std::vector<CellState> cells_;
    std::vector<Ref<Renderer>> leftWhileSeen_;
    std::vector<Change> changes_;
};

} // namespace Platform
