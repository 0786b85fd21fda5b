/*
 * Loads clip and controller files by asset path and keeps them for later callers. clip() and
 * controller() look in their maps first; on a miss they check the path, read the JSON and pass it
 * to readClip or readController, which fill a record through the type registry. A controller
 * fetches its states' clips through clip(), so those land in the clip map too. The validating
 * methods run the same two readers. registerAnimationAssetTypes has to run on the registry before
 * the first read.
 */
#include "platform/animation/AnimationLibrary.h"

#include "platform/Errors.h"
#include "platform/content/FolderContent.h"
#include "platform/serialization/SceneFormat.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace Platform {

namespace {

namespace Serial = Serialization;

constexpr std::string_view ClipSuffix = ".clip.json";
constexpr std::string_view ControllerSuffix = ".controller.json";

// One asset file read into its record as the fields of a scene file are, through the registry.
class AssetRead {
    // Declared ahead of context because members are constructed in declaration order and context
    // is given both of these.
    Serial::IdScope ids_; // asset files name no objects
    std::vector<std::function<void()>> fixups_;

public:
    Serial::ReadContext context;
    Serial::Json document;

    AssetRead(const Serial::TypeRegistry& types, const Serial::Json& read, const std::string& file)
        : context(types, file, ids_, fixups_), document(read) {
        Serial::SceneFormat::checkFormat(document, file, AnimationLibrary::Format);
    }

    template <class T>
    void into(T& record) {
        // fail() raises the error and does not return, so type is not null below.
        const Serial::TypeInfo* type = context.registry().findType(std::type_index(typeid(T)));
        if (!type) {
            context.fail("the record type " + TypeName::fullOf<T>() + " is not registered");
        }
        Serial::readFields(*type, &record, document, context, {"format"});
    }
};

std::string assetFile(const std::string& path, std::string_view suffix) {
    return "animation/" + path + std::string(suffix);
}

} // namespace

AnimationLibrary::AnimationLibrary(const Serialization::TypeRegistry& types, const std::filesystem::path& contentRoot)
    : AnimationLibrary(types, std::make_shared<FolderContent>(contentRoot)) {}

// Two dots are refused anywhere in the path, even inside a name: "walk..fast" fails just as
// "../walk" does.
bool AnimationLibrary::isAssetPath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

bool AnimationLibrary::isAssetFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.ends_with(ClipSuffix) || name.ends_with(ControllerSuffix);
}

// The path is checked only on a miss, since a path in the map has passed the check before. Callers
// share one clip object that can be changed, so an event added by one shows up for the others.
std::shared_ptr<AnimationClip> AnimationLibrary::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) {
        return it->second;
    }
    if (!isAssetPath(path)) {
        throw ArgumentException("animation clip path \"" + path + "\" leaves the animation folder");
    }
    const std::string file = path + std::string(ClipSuffix);
    auto made = readClip(Serial::SceneFormat::readJson(*content_, assetFile(path, ClipSuffix), file), path);
    // Stored only after the read succeeded: a file that raised an error leaves no entry and is
    // read again at the next call.
    clips_[path] = made;
    return made;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) {
        return it->second;
    }
    if (!isAssetPath(path)) {
        throw ArgumentException("animation controller path \"" + path + "\" leaves the animation folder");
    }
    const std::string file = path + std::string(ControllerSuffix);
    std::shared_ptr<const AnimatorController> made =
        readController(Serial::SceneFormat::readJson(*content_, assetFile(path, ControllerSuffix), file), path);
    controllers_[path] = made;
    return made;
}

// The last part of the path becomes the name before the fields are read, so a name in the file
// replaces it: "Characters/Pelko" starts as "Pelko".
std::shared_ptr<AnimationClip> AnimationLibrary::readClip(const Serial::Json& document, const std::string& path) {
    AssetRead read(types_, document, path + std::string(ClipSuffix));
    auto made = std::make_shared<AnimationClip>();
    made->name = std::filesystem::path(path).filename().string();
    read.into(*made);
    return made;
}

// Fills the record, then checks the names that tie its parts together: states to clips, the
// default state, then transitions. Without this a misspelt state or parameter would show only at
// run time, as a transition that never happens.
std::shared_ptr<AnimatorController> AnimationLibrary::readController(const Serial::Json& document,
                                                                     const std::string& path) {
    AssetRead read(types_, document, path + std::string(ControllerSuffix));
    auto made = std::make_shared<AnimatorController>();
    made->name = path;
    read.into(*made);

    // What the records cannot check alone: the clips, states and parameters the file names.
    Serial::ReadContext& context = read.context;
    for (std::size_t i = 0; i < made->states.size(); ++i) {
        AnimatorState& state = made->states[i];
        // A state without a clip is allowed; Animator::advance then applies no curves and fires no
        // events.
        if (state.clipPath.empty()) {
            continue;
        }
        const std::string clipFile = state.clipPath + std::string(ClipSuffix);
        // Looked up before clip() is called, so that a missing file is reported at the
        // controller's own entry and not as a failed read of the clip. A clip already in the map
        // needs no lookup.
        if (!clips_.count(state.clipPath) && !content_->contains(assetFile(state.clipPath, ClipSuffix))) {
            // Each at() result is kept in a named variable until fail() has run, so that its step
            // is part of the reported position; for the third state that is /states/2/clip.
            auto states = context.at("states");
            auto item = context.at(i);
            auto key = context.at("clip");
            context.fail("missing clip \"" + state.clipPath + "\" (no file animation/" + clipFile + ")");
        }
        state.clip = clip(state.clipPath);
    }
    // The test is on the key and not on the string, so only a file that leaves the key out gets
    // its first state. With no states the name stays empty and the check below fails: a controller
    // needs at least one state.
    if (!read.document.contains("defaultState")) {
        made->defaultState = made->states.empty() ? std::string() : made->states.front().name;
    }
    if (!made->findState(made->defaultState)) {
        auto key = context.at("defaultState");
        context.fail("no state named \"" + made->defaultState + "\"");
    }
    auto transitions = context.at("transitions");
    for (std::size_t i = 0; i < made->transitions.size(); ++i) {
        const AnimatorTransition& transition = made->transitions[i];
        auto item = context.at(i);
        // An empty from means any state, as Animator::takeTransition reads it, so only the target
        // has to exist then.
        if (!made->findState(transition.to) || (!transition.from.empty() && !made->findState(transition.from))) {
            context.fail("a transition between states the controller does not have");
        }
        auto conditions = context.at("conditions");
        for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
            const std::string& parameter = transition.conditions[c].parameter;
            const bool known = std::any_of(made->parameters.begin(), made->parameters.end(),
                                           [&](const auto& p) { return p.name == parameter; });
            if (!known) {
                auto condition = context.at(c);
                auto key = context.at("parameter");
                context.fail("no parameter named \"" + parameter + "\"");
            }
        }
    }
    return made;
}

void AnimationLibrary::validate(const std::filesystem::path& file) {
    const std::filesystem::path folder = content_->folder() / "animation";
    const std::string display = Serial::SceneFormat::fileName(file, folder);
    if (!isAssetFile(file)) {
        throw ArgumentException(display + ": neither a clip nor a controller file");
    }
    validateNamed(display, Serial::SceneFormat::readJson(file, display));
}

void AnimationLibrary::validateContent(const std::string& path) {
    const std::string display = path.starts_with("animation/") ? path.substr(std::strlen("animation/")) : path;
    if (!isAssetFile(path)) {
        throw ArgumentException(display + ": neither a clip nor a controller file");
    }
    validateNamed(display, Serial::SceneFormat::readJson(*content_, path, display));
}

// Both callers have passed isAssetFile, so a name without the clip suffix is a controller's. The
// suffix is cut off because the readers add it again for their messages. The record is dropped,
// but clips that a controller names stay in the map.
void AnimationLibrary::validateNamed(const std::string& display, const Serial::Json& document) {
    if (display.ends_with(ClipSuffix)) {
        readClip(document, display.substr(0, display.size() - ClipSuffix.size()));
    } else {
        readController(document, display.substr(0, display.size() - ControllerSuffix.size()));
    }
}

std::vector<std::string> AnimationLibrary::contentFiles() const {
    return contentFilesUnder(*content_, "animation", {ClipSuffix, ControllerSuffix});
}

// The strings are what asset files contain, so changing one breaks the files that use it.
void registerAnimationAssetTypes(Serialization::TypeRegistry& registry) {
    registry.enumeration<AnimatedProperty>({{AnimatedProperty::PositionX, "position.x"},
                                            {AnimatedProperty::PositionY, "position.y"},
                                            {AnimatedProperty::PositionZ, "position.z"},
                                            {AnimatedProperty::RotationX, "rotation.x"},
                                            {AnimatedProperty::RotationY, "rotation.y"},
                                            {AnimatedProperty::RotationZ, "rotation.z"},
                                            {AnimatedProperty::ScaleX, "scale.x"},
                                            {AnimatedProperty::ScaleY, "scale.y"},
                                            {AnimatedProperty::ScaleZ, "scale.z"},
                                            {AnimatedProperty::Active, "active"},
                                            {AnimatedProperty::Alpha, "alpha"}});
    registry.enumeration<AnimatorControllerParameterType>(ANIMATOR_PARAMETER_TYPES, &parameterTypeName);
    registry.enumeration<AnimatorConditionMode>({{AnimatorConditionMode::If, "If"},
                                                 {AnimatorConditionMode::IfNot, "IfNot"},
                                                 {AnimatorConditionMode::Greater, "Greater"},
                                                 {AnimatorConditionMode::Less, "Less"},
                                                 {AnimatorConditionMode::Equals, "Equals"},
                                                 {AnimatorConditionMode::NotEqual, "NotEqual"}});

    registry.record<AnimationCurveBinding>();
    registry.record<AnimationEvent>();
    registry.record<AnimationClip>();
    registry.record<AnimatorControllerParameter>();
    registry.record<AnimatorCondition>();
    registry.record<AnimatorState>();
    registry.record<AnimatorTransition>();
    registry.record<AnimatorController>();

    registry.document<AnimationClip>("clip", "animation/<path>.clip.json", AnimationLibrary::Format);
    registry.document<AnimatorController>("controller", "animation/<path>.controller.json", AnimationLibrary::Format);
}

} // namespace Platform
