/*
 * Runs an object's state machine: picks transitions, moves the current state's clip along, writes
 * its curves into the object and its children, and fires the clip's events. setController makes
 * one value per parameter; the setters change these values and the transition conditions test
 * them. Each frame AnimationSystem calls advance(), which takes at most one transition, steps the
 * time, then applies curves and fires the events the step passed. State changes go through
 * enter(), which restarts the time.
 */
#include "platform/animation/Animator.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

#include <cmath>

namespace Platform {

void Animator::describe(Serialization::TypeBuilder<Animator>& type) {
    type.property("controller", &Animator::controllerPath, &Animator::setControllerPath)
        .operation("play", &Animator::play)
        .operation("setTrigger", &Animator::setTrigger)
        .operation("resetTrigger", &Animator::resetTrigger);
}

namespace {
const std::vector<AnimatorControllerParameter> noParameters;
const std::string noState;

AnimationSystem* animationSystem() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->findSystem<AnimationSystem>() : nullptr;
}
} // namespace

// values_ is rebuilt in the order of the controller's parameters, because find() and
// conditionHolds() use one index for both lists. Triggers start unset. Entering the default state
// last replaces the previous controller's state; without a controller there is none.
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
    enter(controller_ ? controller_->findState(controller_->defaultState) : nullptr);
}

void Animator::setControllerPath(const std::string& path) {
    AnimationSystem* system = animationSystem();
    if (!system) {
        throw InvalidOperationException("animation controllers need the engine's animation system");
    }
    // A bad path or file raises here, before anything is changed, so the former controller and
    // path stay in place together.
    setController(system->library().controller(path));
    controllerPath_ = path;
}

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    return controller_ ? controller_->parameters : noParameters;
}

// Only the first parameter of that name counts; if its type differs, the result is nullptr with a
// warning, as for an unknown name. The getters then answer 0 or false and the setters do nothing.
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
        // Ints share the float that Float parameters use, so that conditionHolds() can compare
        // either with a threshold.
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

// ---- the state machine ----

void Animator::play(const std::string& stateName) {
    const AnimatorState* state = controller_ ? controller_->findState(stateName) : nullptr;
    if (!state) {
        Log::warn("{}: the animator has no state \"{}\"", sceneObject().name(), stateName);
        return;
    }
    // Playing the current state again lets it run on instead of starting it over.
    if (state != state_) {
        enter(state);
    }
}

const std::string& Animator::currentStateName() const {
    return state_ ? state_->name : noState;
}

// Counts passes for a looping clip, whose time_ is not wrapped: 3 seconds into a 2-second clip
// gives 1.5. A clip that does not loop stays at 1 once it has ended.
float Animator::normalizedTime() const {
    if (!state_ || !state_->clip || state_->clip->length <= 0) {
        return 0.0f;
    }
    return time_ / state_->clip->length;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::animationClips() const {
    return controller_ ? controller_->animationClips() : std::vector<std::shared_ptr<AnimationClip>>{};
}

// fresh_ makes the next advance() include events at time 0, which fireEvents otherwise leaves out
// as the start of the step.
void Animator::enter(const AnimatorState* state) {
    state_ = state;
    time_ = 0.0f;
    fresh_ = true;
}

// Searches the list itself instead of calling find(), which would log a warning on each test of an
// unknown name. The mode alone decides what is read: the flag for If and IfNot, the number for the
// rest.
bool Animator::conditionHolds(const AnimatorCondition& condition) const {
    const auto& list = parameters();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name != condition.parameter) {
            continue;
        }
        const Value& value = values_[i];
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            return value.flag;
        case AnimatorConditionMode::IfNot:
            return !value.flag;
        case AnimatorConditionMode::Greater:
            return value.number > condition.threshold;
        case AnimatorConditionMode::Less:
            return value.number < condition.threshold;
        case AnimatorConditionMode::Equals:
            return value.number == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return value.number != condition.threshold;
        }
    }
    return false;
}

// The first transition in the list that fits is taken. An empty from matches every state but the
// target, or the transition would restart its target each frame while its conditions hold; a from
// that names the target does allow re-entry.
bool Animator::takeTransition() {
    for (const auto& transition : controller_->transitions) {
        const bool fromHere =
            transition.from.empty() ? currentStateName() != transition.to : transition.from == currentStateName();
        // Exit time counts passes, so 1.5 on a looping clip waits for a pass and a half. In a
        // state without a clip the time reads 0, and an exit time above 0 is never reached.
        if (!fromHere || (transition.hasExitTime && normalizedTime() < transition.exitTime)) {
            continue;
        }
        bool holds = true;
        for (const auto& condition : transition.conditions) {
            holds = holds && conditionHolds(condition);
        }
        // Triggers are still untouched here, so a transition that fails on another condition
        // leaves them set.
        if (!holds) {
            continue;
        }
        // A transition uses up the triggers it tested.
        for (const auto& condition : transition.conditions) {
            const auto& list = parameters();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (list[i].name == condition.parameter && list[i].type == AnimatorControllerParameterType::Trigger) {
                    values_[i].flag = false;
                }
            }
        }
        if (const AnimatorState* target = controller_->findState(transition.to)) {
            enter(target);
            return true;
        }
    }
    return false;
}

void Animator::advance(float deltaTime) {
    if (!controller_) {
        return;
    }
    // Done before the time moves, so a newly entered state gets this frame's whole step.
    takeTransition();
    if (!state_ || !state_->clip) {
        fresh_ = false;
        return;
    }
    const AnimationClip& clip = *state_->clip;
    const bool includeStart = fresh_;
    // Cleared before any event goes out: a receiver may call play(), and the flag enter() sets
    // then has to last until the next frame.
    fresh_ = false;
    const float before = time_;
    time_ += deltaTime * state_->speed;
    const float length = clip.length;
    // A clip without length holds its values at 0 and fires its events at time 0 once, on entry;
    // the divisions below need a length above 0.
    if (length <= 0) {
        apply(clip, 0);
        fireEvents(clip, 0, 0, includeStart);
        return;
    }
    if (!clip.loop) {
        // The time stays at the end, so a later step has after equal to before and the last events
        // do not fire again.
        const float after = std::min(time_, length);
        time_ = after;
        apply(clip, after);
        if (includeStart || after > before) {
            fireEvents(clip, before, after, includeStart);
        }
        return;
    }
    // A looping clip: events of every pass the step went through, in order.
    const float startPass = std::floor(before / length);
    // With length 2, a step from 1.5 to 2.5 goes from pass 0 to pass 1: events after 1.5 up to 2
    // fire, the curves are applied at 0.5, then events from 0 to 0.5 fire.
    const float endPass = std::floor(time_ / length);
    float from = before - startPass * length;
    bool include = includeStart;
    for (float pass = startPass; pass < endPass; ++pass) {
        fireEvents(clip, from, length, include);
        from = 0;
        // A pass begun inside the step has not reported its start yet, so an event at 0 is due.
        include = true;
    }
    const float clipTime = time_ - endPass * length;
    apply(clip, clipTime);
    fireEvents(clip, from, clipTime, include);
}

void Animator::apply(const AnimationClip& clip, float clipTime) {
    for (const auto& binding : clip.curves) {
        SceneObject* target = &sceneObject();
        if (!binding.path.empty()) {
            std::size_t start = 0;
            // Goes down one child name per turn, taking the first child that matches. For
            // "Body/Head" start is 0, then 5, then 10, which is past the size of 9 and ends the
            // loop.
            while (target && start <= binding.path.size()) {
                const std::size_t slash = std::min(binding.path.find('/', start), binding.path.size());
                const std::string part = binding.path.substr(start, slash - start);
                SceneObject* next = nullptr;
                for (const auto& child : target->children()) {
                    if (child->name() == part) {
                        next = child.get();
                        break;
                    }
                }
                target = next;
                start = slash + 1;
            }
        }
        if (!target) {
            continue; // a path the object does not have animates nothing
        }
        const float value = binding.curve.evaluate(clipTime);
        Transform& transform = target->transform();
        const int property = static_cast<int>(binding.property);
        // The comparisons and index subtractions depend on the order of AnimatedProperty, three
        // axes in a row per group: RotationZ is 5, less RotationX at 3 gives axis 2. A value
        // inserted among them would shift the axes.
        if (binding.property <= AnimatedProperty::PositionZ) {
            glm::vec3 position = transform.localPosition();
            position[property - static_cast<int>(AnimatedProperty::PositionX)] = value;
            transform.setLocalPosition(position);
        } else if (binding.property <= AnimatedProperty::RotationZ) {
            glm::vec3 angles = transform.localEulerAngles();
            angles[property - static_cast<int>(AnimatedProperty::RotationX)] = value;
            transform.setLocalEulerAngles(angles);
        } else if (binding.property <= AnimatedProperty::ScaleZ) {
            glm::vec3 scale = transform.localScale();
            scale[property - static_cast<int>(AnimatedProperty::ScaleX)] = value;
            transform.setLocalScale(scale);
        } else if (binding.property == AnimatedProperty::Active) {
            target->setActive(value >= 0.5f);
        } else if (auto* group = target->getComponent<CanvasGroup>()) {
            group->alpha = value;
        }
    }
}

void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    // A copy, so the clip's lock is free while receivers run; one that adds an event to this clip
    // would deadlock otherwise.
    const std::vector<AnimationEvent> events = clip.events();
    Engine& owner = engine();
    for (const AnimationEvent& event : events) {
        // The start is normally left out and the end included, so consecutive steps share no
        // event: with steps to 0.5 and then to 1, an event at 0.5 belongs to the first only.
        const bool due = (includeFrom ? event.time >= from : event.time > from) && event.time <= to;
        if (!due) {
            continue;
        }
        const AnimationEventRecord record{event, clip};
        for (IAnimationEventReceiver* receiver : sceneObject().getComponents<IAnimationEventReceiver>()) {
            owner.guarded(this, "animation event", [&] { receiver->onAnimationEvent(record); });
        }
    }
}

// Without an engine or its animation system the animator is not registered, and so not advanced.
void Animator::onEnabled() {
    if (AnimationSystem* system = animationSystem()) {
        system->add(*this);
    }
}

void Animator::onDisabled() {
    if (AnimationSystem* system = animationSystem()) {
        system->remove(*this);
    }
}

} // namespace Platform
