#pragma once

#include "platform/Scene.h"
#include "platform/content/ContentSource.h"
#include "platform/serialization/Json.h"
#include "platform/serialization/ReadContext.h"
#include "platform/serialization/TypeRegistry.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Platform::Serialization {

// Builds scenes and template copies from the files of the content (read through its source):
//   scenes/<name>.scene.json        a scene
//   resources/<path>.template.json  a template, loaded by its path ("Blocks/Floor")
// A build either succeeds whole or raises a SceneFileError naming the file, the JSON pointer and
// what was expected; it never runs a hook itself (callers build inside a build scope).
//
// An error a property's setter raises becomes the file's error at that field, but a setter that
// only logs and ignores a value (the physics' vectors) lets the file load with the field as it was.
// Floats are not range-checked: a number too large for one is read as infinity.
class SceneLoader {
public:
    // What one file may ask for; more is refused before it is built.
    static constexpr std::size_t MaxObjects = 100000;     // objects one build makes, template copies included
    static constexpr std::size_t MaxGridCells = 1000000;  // cells of a scene's grids, blank ones included
    static constexpr std::size_t MaxTemplateNesting = 32; // template copies inside one another
    static constexpr std::size_t MaxPathLength = 255;     // characters of a template path or scene name

    SceneLoader(const TypeRegistry& registry, std::shared_ptr<const ContentSource> content);
    // On a plain folder (tools and tests).
    SceneLoader(const TypeRegistry& registry, const std::filesystem::path& contentRoot);

    const ContentSource& content() const { return *content_; }
    // Content paths: "scenes/<name>.scene.json", "resources/<path>.template.json".
    static std::string scenePath(const std::string& name);
    static std::string templatePath(const std::string& path);
    bool hasScene(const std::string& name) const;
    bool hasTemplate(const std::string& path) const;

    void buildScene(const std::string& name, Scene& scene);
    // Builds a scene from a document already in memory (tools and tests).
    void buildScene(const Json& document, const std::string& file, Scene& scene);
    SceneObject& instantiate(const std::string& templatePath, Scene& scene);

    // Scenes by name and templates by resources path come from this loader from now on.
    void attach(Engine& engine);

    // Builds the file (a scene or a template) into a scratch scene and takes it down again, with no
    // hook run. Raises the file's first error. A file on disk is named by its path in the content
    // folder when it lies there; a content path is read through the content.
    void validate(const std::filesystem::path& file, Engine& engine);
    void validateContent(const std::string& path, Engine& engine);
    // The names of the content's scenes ("Level_0_0" for scenes/Level_0_0.scene.json), as hasScene
    // knows them, sorted.
    static std::vector<std::string> sceneNames(const ContentSource& content);
    // Every scene and template file of the content, as content paths, sorted.
    std::vector<std::string> contentFiles() const;

    // Parsed and upgraded template documents are kept for the next copies.
    const Json& templateDocument(const std::string& path);

private:
    struct Session;
    SceneObject& buildObject(Session& session, const Json& object, Scene& scene, SceneObject* parent);
    SceneObject& buildInstance(Session& session, const Json& object, Scene& scene, SceneObject* parent);
    struct TemplateEntry;
    // A copy of the template, its own ids in a new scope (inner), known in the current scope by id
    // (none when id is empty).
    SceneObject& buildCopy(Session& session, const std::string& id, const TemplateEntry& entry, const std::string& path,
                           Scene& scene, SceneObject* parent, IdScope*& inner);
    void buildGrid(Session& session, const Json& grid, std::size_t index, Scene& scene);
    void applyObjectKeys(Session& session, const Json& object, SceneObject& target, bool instance);
    void applyOverrides(Session& session, const Json& overrides, IdScope& inner);
    void readComponent(Session& session, const Json& component, SceneObject& target);
    std::string readTemplatePath(const Json& value, ReadContext& context) const;
    void validateDocument(const Json& document, const std::string& display, bool isTemplate, Engine& engine);

    const TypeRegistry& registry_;
    std::shared_ptr<const ContentSource> content_;
    struct TemplateEntry {
        std::shared_ptr<const Json> document;
        std::string file; // its name in messages
    };
    const TemplateEntry& templateEntry(const std::string& path);
    std::map<std::string, TemplateEntry, std::less<>> templates_;
};

} // namespace Platform::Serialization
