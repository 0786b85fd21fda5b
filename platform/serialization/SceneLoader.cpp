/*
 * Turns scene and template JSON into objects of a Scene: a scene by name or document, a copy of a
 * template at run time, or a scratch build that only checks a file. Each build owns a Session with
 * its id scopes, template stack, running counts and deferred fixups, while parsed templates stay
 * cached in the loader between builds. Control descends recursively through buildObject,
 * buildInstance and buildCopy; grids go straight to buildCopy for their filled cells. Fixups wait
 * until the whole tree stands, so an entry point has to end with Session::finish. The segments
 * taken from ReadContext follow the recursion, so a failure is reported at the place being read.
 */
#include "platform/serialization/SceneLoader.h"

#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/content/FolderContent.h"
#include "platform/serialization/Codec.h"
#include "platform/serialization/SceneFormat.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Platform::Serialization {

namespace {
constexpr const char* SceneSuffix = ".scene.json";
constexpr const char* TemplateSuffix = ".template.json";

// An absent key is reported at the object and a wrong value at the key itself, because the segment
// is entered only after the lookup. The code relies on fail not returning: the iterator is
// dereferenced right after the checks.
std::string requireText(const Json& object, const char* key, ReadContext& context) {
    auto it = object.find(key);
    if (it == object.end()) {
        context.fail(std::string("expected \"") + key + "\"");
    }
    auto segment = context.at(key);
    if (!it->is_string()) {
        context.fail("expected a text, got " + describe(*it));
    }
    if (it->get_ref<const std::string&>().empty()) {
        context.fail(std::string("\"") + key + "\" must not be empty");
    }
    return it->get<std::string>();
}

// Raised inside a template copy, to be reported by the outermost one.
struct ObjectLimitReached {};

// Shared by the up-front checks on lists and grids and by the count kept during the build, so the
// limit reads the same wherever it is hit.
std::string tooManyObjects() {
    return "a scene may have at most " + std::to_string(SceneLoader::MaxObjects) + " objects";
}

// Refuses the first key outside the list, so a misspelt key raises an error instead of being
// silently ignored. The segment is entered before failing, which makes the message point at the
// key and not at its object.
void checkKeys(const Json& object, std::initializer_list<std::string_view> allowed, const char* what,
               ReadContext& context) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            auto segment = context.at(it.key());
            context.fail(std::string("unknown key of ") + what + " (expected " + joinNames(allowed) + ")");
        }
    }
}
} // namespace

// The state of one build, shared by the whole recursion. Member order matters: the constructor
// hands scopes.front() and fixups to the context, so both have to be declared, and thus
// constructed, before it.
struct SceneLoader::Session {
    // A deque, because emplace_back leaves references to its elements valid. The context and the
    // callers of buildCopy hold on to scopes while nested copies add more; a vector would move
    // them on growth.
    std::deque<IdScope> scopes;
    std::vector<std::function<void()>> fixups;
    // Paths of the templates being copied right now, outermost first. A path is popped when its
    // copy is done, so siblings may use the same template and only a template inside itself counts
    // as a cycle.
    std::vector<std::string> templateStack;
    ReadContext context;
    // Counts plain objects, template contents and grid containers alike, over the whole session. A
    // new session starts from zero, so the limit holds for one scene build or one instantiate
    // call, not for their sum.
    std::size_t objects = 0;
    // Summed over the grids of the scene, blank cells included, so that several large but nearly
    // empty grids are limited together.
    std::size_t gridCells = 0;
    std::size_t copies = 0; // template copies being built, one inside another

    Session(const TypeRegistry& registry, const std::string& file)
        : scopes(1), context(registry, file, scopes.front(), fixups) {}

    // Refuses the object past the limit before it is made.
    void countObject() {
        // Inside a copy the context stands in the template's file, which is not where the excess
        // belongs, so a marker is thrown for buildCopy to translate. With no copy open, the
        // current place is the right one and the failure is raised here.
        if (++objects > MaxObjects) {
            if (copies > 0) {
                throw ObjectLimitReached{};
            }
            context.fail(tooManyObjects());
        }
    }

    // Call once, after the last object is built and the overrides are applied. Fixups run in list
    // order, and an exception from one of them leaves the rest undone.
    void finish() {
        for (std::size_t i = 0; i < fixups.size(); ++i) {
            fixups[i]();
        }
    }
};

SceneLoader::SceneLoader(const TypeRegistry& registry, std::shared_ptr<const ContentSource> content)
    : registry_(registry), content_(std::move(content)) {}

SceneLoader::SceneLoader(const TypeRegistry& registry, const std::filesystem::path& contentRoot)
    : SceneLoader(registry, std::make_shared<FolderContent>(contentRoot)) {}

// Only joins the parts: "town/market" gives "scenes/town/market.scene.json". The name is not
// checked here, so callers with names from outside go through nameFault first, as hasScene does.
std::string SceneLoader::scenePath(const std::string& name) {
    return "scenes/" + name + SceneSuffix;
}

std::string SceneLoader::templatePath(const std::string& path) {
    return "resources/" + path + TemplateSuffix;
}

namespace {
// Names come from files and scene data: keep them inside their folder, and short enough for any file
// system. Why a name cannot be used, or empty when it can.
std::string nameFault(const std::string& name) {
    // The order of the checks matters for the messages: the later ones quote the name, which by
    // then is known to be bounded in length and free of line breaks.
    if (name.empty()) {
        return "must not be empty";
    }
    if (name.size() > SceneLoader::MaxPathLength) {
        return "has at most " + std::to_string(SceneLoader::MaxPathLength) + " characters, this one " +
               std::to_string(name.size());
    }
    // Testing c >= 0 lets the bytes of UTF-8 letters through where char is signed and they are
    // negative; without it they would count as control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return c == '\\' || (c >= 0 && c < ' '); })) {
        return "joins its folders with '/' and has no control characters";
    }
    if (name.front() == '/') {
        return "is relative to its folder, not absolute (\"" + name + "\")";
    }
    std::filesystem::path path(name);
    // Compares whole path parts, so "a/../b" is refused while "a..b" is an ordinary name.
    if (std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; })) {
        return "must not leave its folder with \"..\" (\"" + name + "\")";
    }
    return {};
}
} // namespace

// The name is judged before the content is asked, so a refused name never becomes a path. Such a
// name simply counts as absent.
bool SceneLoader::hasScene(const std::string& name) const {
    return nameFault(name).empty() && content_->contains(scenePath(name));
}

bool SceneLoader::hasTemplate(const std::string& path) const {
    // A cached template counts as present without another look at the content, so it can still be
    // copied after its file is gone.
    return templates_.count(path) > 0 || (nameFault(path).empty() && content_->contains(templatePath(path)));
}

// The gate for template paths written in documents, used by instances and grid palettes. It proves
// that the path is usable and present but does not parse the template; that waits for
// templateEntry.
std::string SceneLoader::readTemplatePath(const Json& value, ReadContext& context) const {
    if (!value.is_string()) {
        context.fail("expected a template path, got " + describe(value));
    }
    const std::string& path = value.get_ref<const std::string&>();
    if (const std::string fault = nameFault(path); !fault.empty()) {
        context.fail("a template path " + fault);
    }
    if (!hasTemplate(path)) {
        context.fail("missing template \"" + path + "\" (no file resources/" + path + TemplateSuffix + ")");
    }
    return path;
}

// Loads a template on first use and keeps it for the loader's lifetime, so later changes to the
// file are not seen. Callers hold the returned reference while nested templates are added, so
// templates_ has to be a container whose insertions leave existing elements in place.
const SceneLoader::TemplateEntry& SceneLoader::templateEntry(const std::string& path) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        std::string file = path + TemplateSuffix;
        // Parsed before the entry is made, so a file that fails to read leaves nothing in the
        // cache and is tried again next time.
        auto document = std::make_shared<const Json>(SceneFormat::readFile(*content_, templatePath(path), file));
        it = templates_.emplace(path, TemplateEntry{std::move(document), std::move(file)}).first;
    }
    return it->second;
}

const Json& SceneLoader::templateDocument(const std::string& path) {
    return *templateEntry(path).document;
}

void SceneLoader::buildScene(const std::string& name, Scene& scene) {
    const std::string file = name + SceneSuffix;
    // A refused name and an absent file end in the same message, since hasScene does not tell them
    // apart.
    if (!hasScene(name)) {
        throw SceneFileError(file + ": no such scene file");
    }
    buildScene(SceneFormat::readFile(*content_, scenePath(name), file), file, scene);
}

void SceneLoader::buildScene(const Json& document, const std::string& file, Scene& scene) {
    // The upgrade edits the document in place, so it works on a copy and the caller's document
    // stays as it was.
    Json upgraded = document;
    SceneFormat::upgrade(upgraded, file);
    Session session(registry_, file);
    ReadContext& context = session.context;
    checkKeys(upgraded, {"format", "objects", "grids"}, "a scene", context);
    if (auto it = upgraded.find("objects"); it != upgraded.end()) {
        auto segment = context.at("objects");
        if (!it->is_array()) {
            context.fail("expected a list of objects, got " + describe(*it));
        }
        // Refuses an overlong list before the first object is made. Children and template contents
        // are not in this number; countObject catches those as they are built.
        if (it->size() > MaxObjects) {
            context.fail(tooManyObjects());
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto item = context.at(i);
            buildObject(session, (*it)[i], scene, nullptr);
        }
    }
    // Grids come after the objects on purpose: buildGrid checks its ids against those already in
    // the scope, which finds clashes with the scene's objects only once they are all there.
    if (auto it = upgraded.find("grids"); it != upgraded.end()) {
        auto segment = context.at("grids");
        if (!it->is_array()) {
            context.fail("expected a list of grids, got " + describe(*it));
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto item = context.at(i);
            buildGrid(session, (*it)[i], i, scene);
        }
    }
    session.finish();
}

// Builds a copy at run time by writing a small instance object and sending it through
// buildInstance, so the path gets the same checks as one in a file. The copy becomes a root of the
// scene, and the path doubles as its id in a session of its own, where it cannot clash with ids of
// the scene.
SceneObject& SceneLoader::instantiate(const std::string& path, Scene& scene) {
    // Marks where the new roots begin, so that a failure takes down only what this call added and
    // leaves the scene's earlier objects alone.
    const std::size_t rootsBefore = scene.rootCount();
    try {
        Session session(registry_, "(instance)");
        Json instance = {{"id", path}, {"template", path}};
        SceneObject& root = buildInstance(session, instance, scene, nullptr);
        session.finish();
        return root;
    } catch (...) {
        // Take down what the failed copy had built.
        if (Engine* engine = Engine::currentOrNull()) {
            for (std::size_t i = rootsBefore; i < scene.rootCount(); ++i) {
                engine->destroy(scene.root(i));
            }
        }
        throw;
    }
}

// Builds one object and, through its keys, everything below it. An object with "template" is
// handed to buildInstance. Ids need to be unique only within the current scope, which is the
// scene's own or that of the template copy being built.
SceneObject& SceneLoader::buildObject(Session& session, const Json& object, Scene& scene, SceneObject* parent) {
    ReadContext& context = session.context;
    if (!object.is_object()) {
        context.fail("expected an object, got " + describe(object));
    }
    if (object.contains("template")) {
        return buildInstance(session, object, scene, parent);
    }
    const std::string id = requireText(object, "id", context);
    if (context.scope().has(id)) {
        auto segment = context.at("id");
        context.fail("duplicate id \"" + id + "\"");
    }
    session.countObject();
    SceneObject& made = parent ? parent->createChild(id) : scene.createObject(id);
    // Registered before its keys are applied, since those include the children: a child that
    // repeats its parent's id is then refused as a duplicate.
    context.scope().add(id, made);
    applyObjectKeys(session, object, made, false);
    return made;
}

// Places a template copy in three steps: the copy itself, then the instance's own placement keys
// on its root, then the overrides. As the overrides come last, one that addresses the root by its
// id in the template wins over the instance's keys.
SceneObject& SceneLoader::buildInstance(Session& session, const Json& object, Scene& scene, SceneObject* parent) {
    ReadContext& context = session.context;
    const std::string id = requireText(object, "id", context);
    if (context.scope().has(id)) {
        auto segment = context.at("id");
        context.fail("duplicate id \"" + id + "\"");
    }
    std::string path;
    {
        auto segment = context.at("template");
        path = readTemplatePath(object.at("template"), context);
        // With "a" holding "b" and "b" holding "a", the stack is a, b when "a" comes up again, and
        // the message reads "template cycle: a -> b -> a". The check comes before the copy, as the
        // recursion would otherwise end only at another limit.
        if (std::find(session.templateStack.begin(), session.templateStack.end(), path) !=
            session.templateStack.end()) {
            std::string cycle;
            for (const auto& step : session.templateStack) {
                cycle += step + " -> ";
            }
            context.fail("template cycle: " + cycle + path);
        }
        // Each copy inside a copy is a level of recursion.
        if (session.templateStack.size() >= MaxTemplateNesting) {
            context.fail("template copies may nest at most " + std::to_string(MaxTemplateNesting) + " deep");
        }
    }
    IdScope* inner = nullptr;
    // Through inner, buildCopy returns the copy's own id scope, in which the overrides look up
    // their targets.
    SceneObject& root = buildCopy(session, id, templateEntry(path), path, scene, parent, inner);
    applyObjectKeys(session, object, root, true);
    if (auto it = object.find("overrides"); it != object.end()) {
        auto segment = context.at("overrides");
        applyOverrides(session, *it, *inner);
    }
    return root;
}

// Builds the template's root, and with it the whole tree, in a fresh scope under the template's
// file name, so ids of two copies never meet. The root is created under its id from the template;
// the instance's id serves only as the key in the outer scope. An empty id means the caller
// registers the copy itself, as buildGrid does. Cycles and nesting are checked by buildInstance,
// not here.
SceneObject& SceneLoader::buildCopy(Session& session, const std::string& id, const TemplateEntry& entry,
                                    const std::string& path, Scene& scene, SceneObject* parent, IdScope*& inner) {
    ReadContext& context = session.context;
    const Json& document = *entry.document;
    inner = &session.scopes.emplace_back();
    // Taken before the context enters the template, because afterwards context.scope() is the
    // inner scope and the copy would be registered inside itself.
    IdScope& outer = context.scope();
    SceneObject* root = nullptr;
    session.templateStack.push_back(path);
    ++session.copies;
    try {
        auto switched = context.enter(entry.file, *inner);
        checkKeys(document, {"format", "root"}, "a template", context);
        auto it = document.find("root");
        if (it == document.end()) {
            context.fail("expected \"root\", the template's object");
        }
        auto segment = context.at("root");
        // Checked here because buildObject would accept such a root and build it as a nested
        // instance.
        if (it->contains("template")) {
            context.fail("a template's root is an object of its own, not another template's copy");
        }
        // Passing the parent down makes the copy's root a child of it directly, or a root of the
        // scene when it is null.
        root = &buildObject(session, *it, scene, parent);
    } catch (const ObjectLimitReached&) {
        // Reported where the outermost copy stands in the file being built, not inside a template.
        if (--session.copies > 0) {
            // With three copies nested, the innermost handler leaves 2 and rethrows, the next
            // leaves 1 and rethrows, and the outermost reaches 0 and reports. By then the try
            // block has unwound, so its segment and the entered file are gone and the context is
            // back at the instance.
            throw;
        }
        context.fail(tooManyObjects());
    }
    --session.copies;
    session.templateStack.pop_back();
    if (!id.empty()) {
        outer.addCopy(id, *root, *inner);
    }
    return *root;
}

namespace {
// The keys that place an object: shared by plain objects, template copies and overrides.
bool applyPlacementKey(const std::string& key, const Json& value, SceneObject& target, ReadContext& context) {
    if (key == "name") {
        std::string name;
        Codec<std::string>::read(name, value, context);
        target.setName(name);
    } else if (key == "tag") {
        std::string tag;
        Codec<std::string>::read(tag, value, context);
        target.setTag(tag);
    } else if (key == "layer") {
        int layer = -1;
        // A layer is given by name or by number. A negative result of the lookup marks an unknown
        // name, and a number has to lie from 0 to Layers::Count - 1.
        if (value.is_string()) {
            layer = Layers::nameToLayer(value.get<std::string>());
            if (layer < 0) {
                context.fail("unknown layer \"" + value.get<std::string>() + "\"");
            }
        } else {
            Codec<int>::read(layer, value, context);
            if (!Layers::contains(layer)) {
                context.fail("expected a layer from 0 to " + std::to_string(Layers::Count - 1) + ", got " +
                             describe(value));
            }
        }
        target.setLayer(layer);
    } else if (key == "active") {
        bool active = true;
        Codec<bool>::read(active, value, context);
        target.setActive(active);
    } else if (key == "position") {
        glm::vec3 position;
        Codec<glm::vec3>::read(position, value, context);
        target.transform().setLocalPosition(position);
    } else if (key == "rotation") {
        glm::vec3 degrees;
        Codec<glm::vec3>::read(degrees, value, context);
        target.transform().setLocalEulerAngles(degrees);
    } else if (key == "scale") {
        glm::vec3 scale;
        Codec<glm::vec3>::read(scale, value, context);
        target.transform().setLocalScale(scale);
    } else {
        return false;
    }
    return true;
}
} // namespace

// Applies the keys in the order the JSON object yields them, so no key may count on another having
// been applied. With instance set, "components" and "children" are refused, because a copy's
// contents come from its template and change only through overrides.
void SceneLoader::applyObjectKeys(Session& session, const Json& object, SceneObject& target, bool instance) {
    ReadContext& context = session.context;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        auto segment = context.at(key);
        // The id was consumed when the object was made, and the other two are handled by
        // buildInstance around this call. On a plain object, "overrides" falls through to the
        // unknown-key error.
        if (key == "id" || (instance && (key == "template" || key == "overrides"))) {
            continue;
        }
        if (applyPlacementKey(key, it.value(), target, context)) {
            continue;
        }
        if (!instance && key == "components") {
            if (!it->is_array()) {
                context.fail("expected a list of components, got " + describe(*it));
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto item = context.at(i);
                readComponent(session, (*it)[i], target);
            }
        } else if (!instance && key == "children") {
            if (!it->is_array()) {
                context.fail("expected a list of objects, got " + describe(*it));
            }
            for (std::size_t i = 0; i < it->size(); ++i) {
                auto item = context.at(i);
                // The recursion that builds the tree: the child is created under target and
                // counted, scoped and read like any other object, template copies included.
                buildObject(session, (*it)[i], *target.scene(), &target);
            }
        } else if (instance) {
            context.fail("unknown key of a template copy (expected id, template, name, tag, layer, active, position, "
                         "rotation, scale, overrides)");
        } else {
            context.fail("unknown key of an object (expected id, name, tag, layer, active, position, rotation, scale, "
                         "components, children)");
        }
    }
}

// Resolves and checks the type before anything is attached, so an unknown, abstract or
// non-component type adds nothing to the object. The fields are read once the component is on its
// object.
void SceneLoader::readComponent(Session& session, const Json& component, SceneObject& target) {
    ReadContext& context = session.context;
    if (!component.is_object()) {
        context.fail("expected a component object with its \"type\", got " + describe(component));
    }
    // "$type" names the component when one of its own fields is called "type".
    const char* typeKey = component.contains("$type") ? "$type" : "type";
    const std::string typeName = requireText(component, typeKey, context);
    const TypeInfo* type = registry_.findType(typeName);
    {
        auto segment = context.at(typeKey);
        if (!type) {
            context.fail("unknown type \"" + typeName + "\"" + registry_.ambiguity(typeName));
        }
        if (type->kind != TypeInfo::Kind::Component) {
            context.fail(type->fullName + " is not a component type");
        }
        if (!type->create) {
            context.fail(type->fullName + " is abstract and cannot be placed");
        }
    }
    Component& made = target.addComponent(type->create());
    // Passes typeKey along because it stands among the fields but names the type. With "$type" in
    // use, a plain "type" is left to be read as a field.
    readFields(*type, type->fromObject(made), component, context, {typeKey});
}

// Changes objects inside a finished copy, found by their ids in the copy's own scope. The
// placement keys work as on the object itself, while "components" is keyed by type here, not a
// list: overrides edit components that exist and never add one.
void SceneLoader::applyOverrides(Session& session, const Json& overrides, IdScope& inner) {
    ReadContext& context = session.context;
    if (!overrides.is_object()) {
        context.fail("expected an object keyed by the template's object ids, got " + describe(overrides));
    }
    for (auto entry = overrides.begin(); entry != overrides.end(); ++entry) {
        auto segment = context.at(entry.key());
        SceneObject* target = inner.find(entry.key());
        if (!target) {
            context.fail("the template has no object with id \"" + entry.key() + "\"");
        }
        if (!entry->is_object()) {
            context.fail("expected an object, got " + describe(*entry));
        }
        for (auto it = entry->begin(); it != entry->end(); ++it) {
            auto key = context.at(it.key());
            if (applyPlacementKey(it.key(), it.value(), *target, context)) {
                continue;
            }
            if (it.key() != "components") {
                context.fail("unknown key of an override (expected name, tag, layer, active, position, rotation, "
                             "scale, components)");
            }
            if (!it->is_object()) {
                context.fail("expected an object keyed by component type, got " + describe(*it));
            }
            for (auto fields = it->begin(); fields != it->end(); ++fields) {
                auto item = context.at(fields.key());
                // "Type" or "Type#n" for the n-th component of that type (from 0).
                std::string typeName = fields.key();
                std::size_t nth = 0;
                if (auto hash = typeName.find('#'); hash != std::string::npos) {
                    // "Light#1" gives the name "Light" and nth 1. With no digits after the '#',
                    // strtoul yields 0, which is the first one, the same as leaving the suffix
                    // out.
                    nth = static_cast<std::size_t>(std::strtoul(typeName.c_str() + hash + 1, nullptr, 10));
                    typeName.resize(hash);
                }
                const TypeInfo* type = registry_.findType(typeName);
                if (!type || type->kind != TypeInfo::Kind::Component) {
                    context.fail("unknown component type \"" + typeName + "\"" + registry_.ambiguity(typeName));
                }
                Component* found = nullptr;
                for (const auto& component : target->components()) {
                    // The order of the tests matters: nth drops only when the component is of the
                    // type. For nth 1, the first match compares 1 with 0 and lowers it, and the
                    // second compares 0 with 0 and is taken; components of other types do not
                    // count.
                    if (type->fromObject && type->fromObject(*component) && nth-- == 0) {
                        found = component.get();
                        break;
                    }
                }
                if (!found) {
                    context.fail("object \"" + entry.key() + "\" has no such component " + type->fullName);
                }
                // The component may be of a type derived from the one named, so its dynamic type
                // is looked up and its fields can be overridden too. An unregistered dynamic type
                // falls back to the named one.
                const TypeInfo* actual = registry_.findType(std::type_index(typeid(*found)));
                const TypeInfo& reader = actual ? *actual : *type;
                readFields(reader, reader.fromObject(*found), fields.value(), context);
            }
        }
    }
}

namespace {
struct GridCells {
    std::size_t all = 0;
    std::size_t filled = 0;
};

// Checks the shape of a grid's layers and counts their cells, before anything is built.
GridCells countCells(const Json& layers, ReadContext& context) {
    GridCells counted;
    for (std::size_t height = 0; height < layers.size(); ++height) {
        auto layerSegment = context.at(height);
        const Json& rows = layers[height];
        if (!rows.is_array()) {
            context.fail("expected a list of rows, got " + describe(rows));
        }
        for (std::size_t row = 0; row < rows.size(); ++row) {
            if (!rows[row].is_string()) {
                auto rowSegment = context.at(row);
                context.fail("expected a row of characters, got " + describe(rows[row]));
            }
            const std::string& cells = rows[row].get_ref<const std::string&>();
            counted.all += cells.size();
            counted.filled +=
                cells.size() - static_cast<std::size_t>(std::count_if(cells.begin(), cells.end(),
                                                                      [](char c) { return c == ' ' || c == '.'; }));
        }
    }
    return counted;
}

// 'x', or the byte's code when printing it would garble the message.
std::string characterName(char c) {
    // isprint is undefined for negative values, which a plain char may hold, hence the cast. A tab
    // comes out as "with code 9".
    const auto byte = static_cast<unsigned char>(c);
    return std::isprint(byte) ? std::string("'") + c + "'" : "with code " + std::to_string(byte);
}
} // namespace

// Builds a container object at the origin and, for each filled cell, a template copy as its child.
// All checks on shape, palette and size come before the container is made; what can still fail
// during the cells is an unknown character, a duplicate id, a template's own content or the object
// limit.
void SceneLoader::buildGrid(Session& session, const Json& grid, std::size_t index, Scene& scene) {
    ReadContext& context = session.context;
    if (!grid.is_object()) {
        context.fail("expected a grid object, got " + describe(grid));
    }
    checkKeys(grid, {"id", "origin", "palette", "layers"}, "a grid", context);
    // The default id comes from the grid's place in the list, so the second grid without one is
    // "grid1". Inserting a grid before it changes that id and with it the ids of its copies.
    std::string id = "grid" + std::to_string(index);
    if (grid.contains("id")) {
        id = requireText(grid, "id", context);
    }
    if (context.scope().has(id)) {
        auto segment = context.at("id");
        context.fail("duplicate id \"" + id + "\"");
    }
    glm::vec3 origin(0.0f);
    if (auto it = grid.find("origin"); it != grid.end()) {
        auto segment = context.at("origin");
        Codec<glm::vec3>::read(origin, *it, context);
    }

    // Each character's template, found once for the whole grid.
    struct PaletteEntry {
        std::string path;
        // Filled at the first cell that uses the character, so a template that no cell uses has to
        // exist but is never parsed. The null state means not looked up yet.
        const TemplateEntry* entry = nullptr;
    };
    std::map<char, PaletteEntry> palette;
    {
        auto it = grid.find("palette");
        if (it == grid.end() || !it->is_object()) {
            context.fail("expected \"palette\", an object from characters to template paths");
        }
        auto segment = context.at("palette");
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            auto item = context.at(entry.key());
            // The size is in bytes, as the rows are walked byte by byte: a letter that takes two
            // bytes in UTF-8 is refused as a key. Blank and '.' are taken by the empty cell.
            if (entry.key().size() != 1 || entry.key() == " " || entry.key() == ".") {
                context.fail("a palette key is one character other than blank and '.'");
            }
            palette[entry.key()[0]].path = readTemplatePath(entry.value(), context);
        }
    }

    auto layers = grid.find("layers");
    if (layers == grid.end() || !layers->is_array()) {
        context.fail("expected \"layers\", one list of rows per height");
    }
    auto layersSegment = context.at("layers");
    const GridCells counted = countCells(*layers, context);
    session.gridCells += counted.all;
    if (session.gridCells > MaxGridCells) {
        context.fail("a scene's grids may have at most " + std::to_string(MaxGridCells) +
                     " cells, blank ones included (" + std::to_string(session.gridCells) + " so far)");
    }
    // Every filled cell makes at least one object, and the grid itself is one.
    if (session.objects + counted.filled + 1 > MaxObjects) {
        context.fail(tooManyObjects() + " (this grid fills " + std::to_string(counted.filled) + " cells)");
    }

    session.countObject();
    SceneObject& container = scene.createObject(id);
    container.transform().setLocalPosition(origin);
    context.scope().add(id, container);
    // Copies are named "id@x,y,z"; an object named so before the grid makes that copy's id a duplicate.
    const bool named = context.scope().hasIdStartingWith(id + "@");
    IdScope::Grid& cellIds = context.scope().addGrid(id);

    for (std::size_t height = 0; height < layers->size(); ++height) {
        auto layerSegment = context.at(height);
        const Json& rows = (*layers)[height];
        // Opens the table's next layer with its number of rows; the add calls below belong to the
        // layer opened last, so this has to come before them.
        cellIds.beginLayer(rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            auto rowSegment = context.at(row);
            const std::string& cells = rows[row].get_ref<const std::string&>();
            for (std::size_t column = 0; column < cells.size(); ++column) {
                const char cell = cells[column];
                if (cell == ' ' || cell == '.') {
                    continue;
                }
                auto found = palette.find(cell);
                if (found == palette.end()) {
                    context.fail("unknown palette character " + characterName(cell) + " at column " +
                                 std::to_string(column + 1));
                }
                PaletteEntry& use = found->second;
                if (!use.entry) {
                    use.entry = &templateEntry(use.path);
                }
                // The first row is the farthest: a layer reads like a map with +Z up the page. The
                // copy is "id@x,y,z" in the scene's ids, through the grid's table.
                if (named) {
                    const std::string cellId = id + "@" + std::to_string(column) + "," + std::to_string(height) + "," +
                                               std::to_string(rows.size() - 1 - row);
                    if (context.scope().has(cellId)) {
                        auto segment = context.at("id");
                        context.fail("duplicate id \"" + cellId + "\"");
                    }
                }
                // In a layer of 3 rows, the first has z = 3 - 1 - 0 = 2 and the last z = 0; column
                // 4 of the first row at height 1 is "id@4,1,2". The row count is the layer's own,
                // so layers with different numbers of rows line up at their last row.
                const glm::vec3 position(static_cast<float>(column), static_cast<float>(height),
                                         static_cast<float>(rows.size() - 1 - row));
                IdScope* inner = nullptr;
                SceneObject& root = buildCopy(session, {}, *use.entry, use.path, scene, &container, inner);
                cellIds.add(row, column, root, *inner);
                // Set after the copy is built, so the cell replaces whatever position the template
                // gives its root, while rotation and scale stay as the template has them. It is
                // relative to the container, which holds the origin.
                root.transform().setLocalPosition(position);
            }
        }
    }
}

// Connects the loader to the engine, so that scenes and templates are found by name on demand. An
// empty function says that there is none of that name. The functions keep a plain pointer to this
// loader, so it has to outlive their last use.
void SceneLoader::attach(Engine& engine) {
    engine.scenes().setResolver([this](const std::string& name) -> SceneManager::Builder {
        if (!hasScene(name)) {
            return {};
        }
        // The name is captured by value, since the builder may run after the resolver has
        // returned. The file is read only then, and buildScene checks once more that it exists.
        return [this, name](Scene& scene) { buildScene(name, scene); };
    });
    engine.resources().setResolver([this](const std::string& path) -> Resources::Factory {
        if (!hasTemplate(path)) {
            return {};
        }
        return [this, path](Scene& scene) -> SceneObject& { return instantiate(path, scene); };
    });
}

namespace {
// A file's name without the folder of its kind ("scenes/" or "resources/").
std::string withoutFolder(const std::string& path) {
    // "scenes/town/market.scene.json" becomes "town/market.scene.json". Without a slash, find
    // gives npos, adding 1 wraps it to 0, and the path comes back whole.
    return path.substr(path.find('/') + 1);
}
} // namespace

// The file name alone decides the kind: anything that does not end in the template suffix is read
// as a scene.
void SceneLoader::validate(const std::filesystem::path& file, Engine& engine) {
    const bool isTemplate = file.filename().string().ends_with(TemplateSuffix);
    const std::filesystem::path folder = content_->folder() / (isTemplate ? "resources" : "scenes");
    const std::string display = SceneFormat::fileName(file, folder);
    validateDocument(SceneFormat::readFile(file, display), display, isTemplate, engine);
}

void SceneLoader::validateContent(const std::string& path, Engine& engine) {
    const bool isTemplate = path.ends_with(TemplateSuffix);
    const std::string display = withoutFolder(path);
    validateDocument(SceneFormat::readFile(*content_, path, display), display, isTemplate, engine);
}

// Checks a document by really building it in a scratch scene, so it meets the same rules as a
// load. Being exception-based, it reports the first problem only. Both outcomes pass through the
// same teardown.
void SceneLoader::validateDocument(const Json& document, const std::string& display, bool isTemplate, Engine& engine) {
    Scene scratch("validation");
    std::exception_ptr failure;
    {
        Engine::BuildScope scope(engine);
        try {
            if (isTemplate) {
                // Read it as a copy would be, with itself on the template stack to catch cycles.
                Session session(registry_, display);
                // Cuts the suffix so the entry has the form paths take in documents:
                // "props/crate.template.json" becomes "props/crate". The copies count stays 0, so
                // exceeding the object limit in the template's own objects is reported in this
                // file directly.
                session.templateStack.push_back(display.substr(0, display.size() - std::strlen(TemplateSuffix)));
                checkKeys(document, {"format", "root"}, "a template", session.context);
                auto it = document.find("root");
                if (it == document.end()) {
                    session.context.fail("expected \"root\", the template's object");
                }
                auto segment = session.context.at("root");
                buildObject(session, *it, scratch, nullptr);
                session.finish();
            } else {
                buildScene(document, display, scratch);
            }
        } catch (...) {
            // Kept for later instead of passed on, because the objects built so far have to be
            // destroyed first, while the build scope and the scratch scene still exist.
            failure = std::current_exception();
        }
        // The loop walks the list of roots while handing them over, so it counts on destroy
        // leaving that list alone until processDestructions.
        for (const auto& root : scratch.roots()) {
            engine.destroy(*root);
        }
        engine.processDestructions();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::vector<std::string> SceneLoader::sceneNames(const ContentSource& content) {
    return contentNames(content, "scenes", SceneSuffix);
}

std::vector<std::string> SceneLoader::contentFiles() const {
    std::vector<std::string> files = contentFilesUnder(*content_, "scenes", {SceneSuffix});
    const std::vector<std::string> templates = contentFilesUnder(*content_, "resources", {TemplateSuffix});
    files.insert(files.end(), templates.begin(), templates.end());
    // Sorted as one list, so the result does not depend on the order in which the content lists
    // its files.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Platform::Serialization
