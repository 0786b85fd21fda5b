#include "platform/animation/Animator.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace Platform {

namespace {
const std::vector<AnimatorControllerParameter> noParameters;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    values_.clear();
    for (const auto& parameter : parameters()) {
        Value value;
        value.number = parameter.type == AnimatorControllerParameterType::Int ? static_cast<float>(parameter.defaultInt)
                                                                              : parameter.defaultFloat;
        value.flag = parameter.type == AnimatorControllerParameterType::Bool && parameter.defaultBool;
        values_.push_back(value);
    }
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return controller_ ? controller_->parameters : noParameters;
}

const Animator::Value* Animator::find(const std::string& name, AnimatorControllerParameterType type) const {
    const auto& list = parameters();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) {
            if (list[i].type == type) {
                return &values_[i];
            }
            break;
        }
    }
    Log::warn("{}: the animator has no parameter \"{}\" of that kind", sceneObject().name(), name);
    return nullptr;
}

Animator::Value* Animator::find(const std::string& name, AnimatorControllerParameterType type) {
    return const_cast<Value*>(static_cast<const Animator*>(this)->find(name, type));
}

void Animator::setFloat(const std::string& name, float value) {
    if (Value* v = find(name, AnimatorControllerParameterType::Float)) {
        v->number = value;
    }
}

float Animator::getFloat(const std::string& name) const {
    const Value* v = find(name, AnimatorControllerParameterType::Float);
    return v ? v->number : 0.0f;
}

void Animator::setInteger(const std::string& name, int value) {
    if (Value* v = find(name, AnimatorControllerParameterType::Int)) {
        v->number = static_cast<float>(value);
    }
}

int Animator::getInteger(const std::string& name) const {
    const Value* v = find(name, AnimatorControllerParameterType::Int);
    return v ? static_cast<int>(v->number) : 0;
}

void Animator::setBool(const std::string& name, bool value) {
    if (Value* v = find(name, AnimatorControllerParameterType::Bool)) {
        v->flag = value;
    }
}

bool Animator::getBool(const std::string& name) const {
    const Value* v = find(name, AnimatorControllerParameterType::Bool);
    return v && v->flag;
}

void Animator::setTrigger(const std::string& name) {
    if (Value* v = find(name, AnimatorControllerParameterType::Trigger)) {
        v->flag = true;
    }
}

void Animator::resetTrigger(const std::string& name) {
    if (Value* v = find(name, AnimatorControllerParameterType::Trigger)) {
        v->flag = false;
    }
}

bool Animator::isTriggerSet(const std::string& name) const {
    const Value* v = find(name, AnimatorControllerParameterType::Trigger);
    return v && v->flag;
}

} // namespace Platform
