#pragma once

#include "platform/Errors.h"
#include "platform/serialization/Json.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Platform::Serialization {

class TypeRegistry;

// A bad scene or template file: the message names the file, the JSON pointer and what was expected.
class SceneFileError : public FormatException {
public:
    using FormatException::FormatException;
    const char* kind() const noexcept override { return "SceneFileError"; }
};

// The objects a file (or one template copy) names by id. Lookups only; never iterated. A template
// copy's own ids are known here as "copy/id" and a grid's copies as "grid@x,y,z" (and
// "grid@x,y,z/id"): those are looked up through the copy's scope when asked for, not copied in, as
// a level has tens of thousands of them. The scopes referred to must outlive this one.
class IdScope {
public:
    SceneObject* find(std::string_view id) const;
    bool has(std::string_view id) const { return find(id) != nullptr; }
    void add(std::string_view id, SceneObject& object);
    // Some id of this scope's own (or of its copies) starts so.
    bool hasIdStartingWith(std::string_view prefix) const;
    // The copy named prefix: its root and its own scope.
    void addCopy(const std::string& prefix, SceneObject& root, const IdScope& inner);

    // The copies of one grid, added in the order its layers, rows and columns are read: height by
    // height, each layer's rows from the first (the farthest, z = rows - 1) on, each row's columns.
    class Grid {
    public:
        explicit Grid(std::string id) : id_(std::move(id)) {}
        void beginLayer(std::size_t rows) { rows_.push_back(rows); }
        void add(std::size_t row, std::size_t column, SceneObject& root, const IdScope& inner);
        const std::string& id() const { return id_; }
        // The copy at the cell, or nullptr.
        const IdScope* scopeAt(std::size_t x, std::size_t y, std::size_t z, SceneObject*& root) const;

    private:
        struct Cell {
            std::uint64_t key; // grows in the order cells are added
            SceneObject* root;
            const IdScope* inner;
        };
        static std::uint64_t keyOf(std::size_t height, std::size_t row, std::size_t column) {
            return (static_cast<std::uint64_t>(height) << 42) | (static_cast<std::uint64_t>(row) << 21) | column;
        }
        std::string id_;
        std::vector<std::size_t> rows_; // of each layer
        std::vector<Cell> cells_;
    };
    Grid& addGrid(std::string id);

private:
    // Few ids are looked through in a list; a file's own scope grows a table.
    static constexpr std::size_t ListedIds = 8;
    struct Copy {
        SceneObject* root;
        const IdScope* inner;
    };
    SceneObject* findOwn(std::string_view id) const;
    const Copy* findCopy(std::string_view prefix) const;
    SceneObject* findInGrid(std::string_view id) const;

    std::vector<std::pair<std::string, SceneObject*>> listed_;
    std::unordered_map<std::string, SceneObject*> ids_;
    std::unordered_map<std::string, Copy> copies_;
    std::vector<std::unique_ptr<Grid>> grids_; // a deque would cost every copy's scope a block
};

// Where a read is in a file, and what has to happen once every object exists (references and
// event wiring resolve then).
class ReadContext {
public:
    ReadContext(const TypeRegistry& registry, std::string file, IdScope& scope,
                std::vector<std::function<void()>>& fixups)
        : registry_(registry), file_(std::move(file)), scope_(&scope), fixups_(fixups) {}

    const TypeRegistry& registry() const { return registry_; }
    const std::string& file() const { return file_; }
    IdScope& scope() const { return *scope_; }

    // The current JSON pointer ("/objects/12/components/1/initialState").
    std::string pointer() const;
    [[noreturn]] void fail(const std::string& what) const;
    // Builds the message without throwing, for checks that fail later (in a fix-up).
    std::string message(const std::string& what) const;

    class Segment {
    public:
        Segment(ReadContext& context, std::string key) : context_(context) { context_.path_.push_back(std::move(key)); }
        ~Segment() { context_.path_.pop_back(); }
        Segment(const Segment&) = delete;
        Segment& operator=(const Segment&) = delete;

    private:
        ReadContext& context_;
    };
    [[nodiscard]] Segment at(const std::string& key) { return Segment(*this, key); }
    [[nodiscard]] Segment at(std::size_t index) { return Segment(*this, std::to_string(index)); }

    // Runs after the whole file is built, in the order added.
    void later(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }

    // Reading a template copy switches file and id scope for a while.
    struct Switch {
        ReadContext& context;
        std::string file;
        IdScope* scope;
        std::vector<std::string> path;
        Switch(ReadContext& c, std::string f, IdScope* s, std::vector<std::string> p)
            : context(c), file(std::move(f)), scope(s), path(std::move(p)) {}
        Switch(const Switch&) = delete;
        Switch& operator=(const Switch&) = delete;
        ~Switch() {
            context.file_ = std::move(file);
            context.scope_ = scope;
            context.path_ = std::move(path);
        }
    };
    [[nodiscard]] Switch enter(std::string file, IdScope& scope, std::vector<std::string> path = {});

private:
    const TypeRegistry& registry_;
    std::string file_;
    IdScope* scope_;
    std::vector<std::string> path_;
    std::vector<std::function<void()>>& fixups_;
};

} // namespace Platform::Serialization
