#pragma once

#include "platform/Errors.h"
#include "platform/serialization/Json.h"

#include <functional>
#include <string>
#include <unordered_map>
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

// The objects a file (or one template copy) names by id. Lookups only; never iterated.
class IdScope {
public:
    SceneObject* find(const std::string& id) const;
    bool has(const std::string& id) const { return ids_.count(id) > 0; }
    void add(const std::string& id, SceneObject& object) { ids_[id] = &object; }
    // Makes every id of the inner scope known here as "prefix/id".
    void addPrefixed(const std::string& prefix, const IdScope& inner) {
        for (const auto& [id, object] : inner.ids_) {
            ids_[prefix + "/" + id] = object;
        }
    }

private:
    std::unordered_map<std::string, SceneObject*> ids_;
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
