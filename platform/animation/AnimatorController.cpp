/*
 * Maps a state-machine asset to its JSON keys and answers lookups on the result. The controller's
 * description nests those of its parameters, states and transitions. Keys that need a check or set
 * several members go through property setters: parameter defaults, clip paths and exit times.
 * Reading stores a state's clip as a path only, so the clip objects must be filled in before
 * animationClips has anything to return.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/animation/AnimationLibrary.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Platform {

// The switch has no default, so a value outside the enum drops out of it and comes back as its
// number: 2 gives "2".
std::string parameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
    case AnimatorControllerParameterType::Float:
        return "Float";
    case AnimatorControllerParameterType::Int:
        return "Int";
    case AnimatorControllerParameterType::Bool:
        return "Bool";
    case AnimatorControllerParameterType::Trigger:
        return "Trigger";
    }
    return std::to_string(static_cast<int>(type));
}

namespace {
// A parameter's starting value as a file writes it: true or false, or a number (kept as a float and
// as a whole number, for whichever kind the parameter is).
struct ParameterDefault {
    bool flag = false;
    float number = 0.0f;
    int whole = 0;
};
} // namespace

} // namespace Platform

namespace Platform::Serialization {

// Stands before AnimatorControllerParameter::describe because a specialisation has to be declared
// before the first use that would instantiate the generic codec.
template <>
struct Codec<ParameterDefault> {
    static void read(ParameterDefault& out, const Json& value, ReadContext& context) {
        // The kind of the JSON value decides, not the parameter's type: true leaves both numbers
        // at 0, and 1 leaves the flag false.
        if (value.is_boolean()) {
            out = ParameterDefault{value.get<bool>(), 0.0f, 0};
        } else if (value.is_number()) {
            // The int default of a number too large for one (or a fraction) is cut to the nearest
            // one in range; converting it straight would be undefined.
            const double number = value.get<double>();
            const double clamped = std::clamp(number, static_cast<double>(std::numeric_limits<int>::min()),
                                              static_cast<double>(std::numeric_limits<int>::max()));
            // The cast drops the fraction: 2.7 is kept as 2.7 and as 2, while 3000000000 gives the
            // whole number 2147483647.
            out = ParameterDefault{false, value.get<float>(), static_cast<int>(clamped)};
        } else {
            context.fail("expected true or false, or a number, got " + describe(value));
        }
    }
    static Json schema(const TypeRegistry&) { return {{"type", {"boolean", "number"}}}; }
};

} // namespace Platform::Serialization

namespace Platform {

void AnimatorControllerParameter::describe(Serialization::TypeBuilder<AnimatorControllerParameter>& type) {
    type.field("name", &AnimatorControllerParameter::name)
        .required()
        .field("type", &AnimatorControllerParameter::type)
        .required()
        .property(
            "default",
            [](const AnimatorControllerParameter& parameter) {
                return ParameterDefault{parameter.defaultBool, parameter.defaultFloat, parameter.defaultInt};
            },
            [](AnimatorControllerParameter& parameter, const ParameterDefault& value) {
                // All three defaults are written whatever the parameter's type, so it doesn't
                // matter whether "type" or "default" is read first.
                parameter.defaultBool = value.flag;
                parameter.defaultFloat = value.number;
                parameter.defaultInt = value.whole;
            });
}

void AnimatorCondition::describe(Serialization::TypeBuilder<AnimatorCondition>& type) {
    type.field("parameter", &AnimatorCondition::parameter)
        .required()
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::describe(Serialization::TypeBuilder<AnimatorState>& type) {
    type.field("name", &AnimatorState::name)
        .required()
        .property(
            "clip", [](const AnimatorState& state) { return state.clipPath; },
            [](AnimatorState& state, const std::string& path) {
                // Checked before the path is stored, so a refused path never reaches clipPath.
                if (!AnimationLibrary::isAssetPath(path)) {
                    throw ArgumentException("animation clip path \"" + path + "\" leaves the animation folder");
                }
                state.clipPath = path;
            })
        .field("speed", &AnimatorState::speed);
}

void AnimatorTransition::describe(Serialization::TypeBuilder<AnimatorTransition>& type) {
    // Only "to" is required; without "from" the transition keeps the empty name, which means the
    // any-state.
    type.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .required()
        .field("conditions", &AnimatorTransition::conditions)
        .property(
            "exitTime", [](const AnimatorTransition& transition) { return transition.exitTime; },
            [](AnimatorTransition& transition, float exitTime) {
                // The setter marks the exit time as given, so an explicit 0 differs from leaving
                // the key out, where hasExitTime stays false.
                transition.hasExitTime = true;
                transition.exitTime = exitTime;
            });
}

void AnimatorController::describe(Serialization::TypeBuilder<AnimatorController>& type) {
    // The controller's name is not among the keys, so it has to be set apart from reading the
    // file.
    type.field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .required()
        .field("defaultState", &AnimatorController::defaultState)
        .field("transitions", &AnimatorController::transitions);
}

// Returns the first match, or null if there is none. The pointer leads into the states vector, so
// it dangles once that vector is changed or the controller is destroyed.
const AnimatorState* AnimatorController::findState(const std::string& stateName) const {
    for (const auto& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const auto& state : states) {
        // Compares pointers, not contents, and skips states without a clip: clips A, none, B, A
        // give A, B.
        if (state.clip && std::find(clips.begin(), clips.end(), state.clip) == clips.end()) {
            clips.push_back(state.clip);
        }
    }
    return clips;
}

} // namespace Platform
