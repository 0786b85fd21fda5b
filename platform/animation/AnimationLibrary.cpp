#include "platform/animation/AnimationLibrary.h"

#include "platform/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Platform {

namespace {

using Json = nlohmann::json;

// Reads one asset file, naming the file and the JSON pointer in every error.
class AssetReader {
public:
    AssetReader(const std::filesystem::path& path, std::string file) : file_(std::move(file)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            throw FormatException(file_ + ": cannot be read (" + path.string() + ")");
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            document_ = Json::parse(text.str());
        } catch (const Json::parse_error& error) {
            throw FormatException(file_ + ": malformed JSON: " + std::string(error.what()));
        }
        if (!document_.is_object() || !document_.contains("format") || document_["format"] != 1) {
            fail("/format", "expected format 1");
        }
    }
    const Json& document() const { return document_; }

    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw FormatException(file_ + ": " + pointer + ": " + what);
    }
    const Json& at(const Json& object, const std::string& key, const std::string& pointer) const {
        if (!object.is_object() || !object.contains(key)) {
            fail(pointer, "expected \"" + key + "\"");
        }
        return object[key];
    }
    float number(const Json& value, const std::string& pointer) const {
        if (!value.is_number()) {
            fail(pointer, "expected a number");
        }
        return value.get<float>();
    }
    std::string text(const Json& value, const std::string& pointer) const {
        if (!value.is_string()) {
            fail(pointer, "expected a text");
        }
        return value.get<std::string>();
    }

private:
    std::string file_;
    Json document_;
};

template <class E, std::size_t N>
E parseName(const std::pair<const char*, E> (&names)[N], const std::string& name, const AssetReader& reader,
            const std::string& pointer) {
    std::string expected;
    for (const auto& [text, value] : names) {
        if (name == text) {
            return value;
        }
        expected += (expected.empty() ? "" : ", ") + std::string(text);
    }
    reader.fail(pointer, "unknown value \"" + name + "\" (expected " + expected + ")");
}

constexpr std::pair<const char*, AnimatedProperty> propertyNames[] = {
    {"position.x", AnimatedProperty::PositionX}, {"position.y", AnimatedProperty::PositionY},
    {"position.z", AnimatedProperty::PositionZ}, {"rotation.x", AnimatedProperty::RotationX},
    {"rotation.y", AnimatedProperty::RotationY}, {"rotation.z", AnimatedProperty::RotationZ},
    {"scale.x", AnimatedProperty::ScaleX},       {"scale.y", AnimatedProperty::ScaleY},
    {"scale.z", AnimatedProperty::ScaleZ},       {"active", AnimatedProperty::Active},
    {"alpha", AnimatedProperty::Alpha}};
constexpr std::pair<const char*, AnimatorControllerParameterType> typeNames[] = {
    {"Float", AnimatorControllerParameterType::Float},
    {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool},
    {"Trigger", AnimatorControllerParameterType::Trigger}};
constexpr std::pair<const char*, AnimatorConditionMode> modeNames[] = {
    {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};

bool safePath(const std::string& path) {
    return !path.empty() && path.front() != '/' && path.find("..") == std::string::npos;
}

} // namespace

std::shared_ptr<AnimationClip> AnimationLibrary::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) {
        return it->second;
    }
    const std::string file = path + ".clip.json";
    if (!safePath(path)) {
        throw ArgumentException("animation clip path \"" + path + "\" leaves the animation folder");
    }
    AssetReader reader(root_ / "animation" / file, file);
    const Json& doc = reader.document();
    auto made = std::make_shared<AnimationClip>();
    made->name =
        doc.contains("name") ? reader.text(doc["name"], "/name") : std::filesystem::path(path).filename().string();
    made->length = reader.number(reader.at(doc, "length", "/"), "/length");
    made->loop = doc.value("loop", false);
    if (doc.contains("curves")) {
        const Json& curves = doc["curves"];
        for (std::size_t i = 0; i < curves.size(); ++i) {
            const std::string at = "/curves/" + std::to_string(i);
            AnimationCurveBinding binding;
            binding.path = curves[i].value("path", std::string());
            binding.property =
                parseName(propertyNames, reader.text(reader.at(curves[i], "property", at), at + "/property"), reader,
                          at + "/property");
            std::vector<Keyframe> keys;
            const Json& list = reader.at(curves[i], "keys", at);
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string keyAt = at + "/keys/" + std::to_string(k);
                if (!list[k].is_array() || (list[k].size() != 2 && list[k].size() != 4)) {
                    reader.fail(keyAt, "expected [time, value] or [time, value, inTangent, outTangent]");
                }
                Keyframe key{reader.number(list[k][0], keyAt), reader.number(list[k][1], keyAt), 0, 0};
                if (list[k].size() == 4) {
                    key.inTangent = reader.number(list[k][2], keyAt);
                    key.outTangent = reader.number(list[k][3], keyAt);
                }
                keys.push_back(key);
            }
            binding.curve = Curve(std::move(keys));
            made->curves.push_back(std::move(binding));
        }
    }
    if (doc.contains("events")) {
        const Json& events = doc["events"];
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string at = "/events/" + std::to_string(i);
            AnimationEvent event;
            event.time = reader.number(reader.at(events[i], "time", at), at + "/time");
            event.functionName = reader.text(reader.at(events[i], "function", at), at + "/function");
            event.stringParameter = events[i].value("string", std::string());
            event.floatParameter = events[i].value("float", 0.0f);
            event.intParameter = events[i].value("int", 0);
            made->addEvent(event);
        }
    }
    clips_[path] = made;
    return made;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) {
        return it->second;
    }
    const std::string file = path + ".controller.json";
    if (!safePath(path)) {
        throw ArgumentException("animation controller path \"" + path + "\" leaves the animation folder");
    }
    AssetReader reader(root_ / "animation" / file, file);
    const Json& doc = reader.document();
    auto made = std::make_shared<AnimatorController>();
    made->name = path;
    if (doc.contains("parameters")) {
        const Json& list = doc["parameters"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/parameters/" + std::to_string(i);
            AnimatorControllerParameter parameter;
            parameter.name = reader.text(reader.at(list[i], "name", at), at + "/name");
            parameter.type =
                parseName(typeNames, reader.text(reader.at(list[i], "type", at), at + "/type"), reader, at + "/type");
            if (list[i].contains("default")) {
                const Json& value = list[i]["default"];
                parameter.defaultBool = value.is_boolean() && value.get<bool>();
                parameter.defaultFloat = value.is_number() ? value.get<float>() : 0.0f;
                parameter.defaultInt = value.is_number() ? value.get<int>() : 0;
            }
            made->parameters.push_back(parameter);
        }
    }
    const Json& states = reader.at(doc, "states", "/");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = "/states/" + std::to_string(i);
        AnimatorState state;
        state.name = reader.text(reader.at(states[i], "name", at), at + "/name");
        if (states[i].contains("clip")) {
            state.clip = clip(reader.text(states[i]["clip"], at + "/clip"));
        }
        state.speed = states[i].value("speed", 1.0f);
        made->states.push_back(std::move(state));
    }
    made->defaultState = doc.contains("defaultState") ? reader.text(doc["defaultState"], "/defaultState")
                         : made->states.empty()       ? std::string()
                                                      : made->states.front().name;
    if (!made->findState(made->defaultState)) {
        reader.fail("/defaultState", "no state named \"" + made->defaultState + "\"");
    }
    if (doc.contains("transitions")) {
        const Json& list = doc["transitions"];
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string at = "/transitions/" + std::to_string(i);
            AnimatorTransition transition;
            transition.from = list[i].value("from", std::string());
            transition.to = reader.text(reader.at(list[i], "to", at), at + "/to");
            if (!made->findState(transition.to) || (!transition.from.empty() && !made->findState(transition.from))) {
                reader.fail(at, "a transition between states the controller does not have");
            }
            if (list[i].contains("exitTime")) {
                transition.hasExitTime = true;
                transition.exitTime = reader.number(list[i]["exitTime"], at + "/exitTime");
            }
            if (list[i].contains("conditions")) {
                const Json& conditions = list[i]["conditions"];
                for (std::size_t c = 0; c < conditions.size(); ++c) {
                    const std::string conditionAt = at + "/conditions/" + std::to_string(c);
                    AnimatorCondition condition;
                    condition.parameter =
                        reader.text(reader.at(conditions[c], "parameter", conditionAt), conditionAt + "/parameter");
                    condition.mode = parseName(modeNames, conditions[c].value("mode", std::string("If")), reader,
                                               conditionAt + "/mode");
                    condition.threshold = conditions[c].value("threshold", 0.0f);
                    const bool known = std::any_of(made->parameters.begin(), made->parameters.end(),
                                                   [&](const auto& p) { return p.name == condition.parameter; });
                    if (!known) {
                        reader.fail(conditionAt + "/parameter", "no parameter named \"" + condition.parameter + "\"");
                    }
                    transition.conditions.push_back(std::move(condition));
                }
            }
            made->transitions.push_back(std::move(transition));
        }
    }
    controllers_[path] = made;
    return made;
}

} // namespace Platform
