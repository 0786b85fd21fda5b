#include "platform/physics/ContactTracker.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>

namespace Platform {

void ContactTracker::compare(std::vector<Pair> now, std::vector<std::pair<Pair, Phase>>& changes) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && pairs_[i] < now[j])) {
            changes.emplace_back(pairs_[i++], Phase::End);
        } else if (i == pairs_.size() || now[j] < pairs_[i]) {
            changes.emplace_back(now[j++], Phase::Begin);
        } else {
            changes.emplace_back(now[j], Phase::Stay);
            ++i;
            ++j;
        }
    }
    pairs_ = std::move(now);
}

std::vector<ContactTracker::Pair> ContactTracker::forget(std::uint32_t id) {
    std::vector<Pair> gone;
    for (const Pair& pair : pairs_) {
        if (pair.involves(id)) {
            gone.push_back(pair);
        }
    }
    std::erase_if(pairs_, [id](const Pair& pair) { return pair.involves(id); });
    return gone;
}

std::optional<ContactTracker::Phase> ContactTracker::cancelWaiting(const Pair& pair) {
    if (!delivering_) {
        return std::nullopt;
    }
    for (std::size_t i = next_; i < queue_.size(); ++i) {
        Event& waiting = queue_[i];
        if (!waiting.cancelled && waiting.pair.sameAs(pair)) {
            waiting.cancelled = true;
            return waiting.phase;
        }
    }
    return std::nullopt;
}

void ContactTracker::deliver() {
    if (delivering_) {
        return;
    }
    // Even an error that escapes a callback leaves the tracker ready for the next step.
    struct Delivering {
        ContactTracker& tracker;
        explicit Delivering(ContactTracker& t) : tracker(t) { tracker.delivering_ = true; }
        ~Delivering() {
            tracker.queue_.clear();
            tracker.next_ = 0;
            tracker.delivering_ = false;
        }
    } delivering(*this);
    // Callbacks may append to the queue (a collider disabled from a callback ends its pairs), so it
    // is walked by index and each event is taken out before anything runs.
    for (next_ = 0; next_ < queue_.size();) {
        Event event = std::move(queue_[next_]);
        ++next_;
        if (event.cancelled) {
            continue;
        }
        dispatch(event, true);
        dispatch(event, false);
    }
}

void ContactTracker::dispatch(const Event& event, bool sideA) {
    Collider* own = sideA ? event.a : event.b;
    Collider* other = sideA ? event.b : event.a;
    RigidBody* body = sideA ? event.bodyA : event.bodyB;
    const Collision& collision = sideA ? event.forA : event.forB;

    // The collider's object, then its body's object when the collider sits on a child. The list is
    // taken first: callbacks may add components.
    std::vector<Component*> receivers;
    for (const auto& component : own->sceneObject().components()) {
        receivers.push_back(component.get());
    }
    if (body && &body->sceneObject() != &own->sceneObject() && !body->isDestroyed()) {
        for (const auto& component : body->sceneObject().components()) {
            receivers.push_back(component.get());
        }
    }
    static constexpr const char* contactNames[] = {"onContactBegin", "onContactStay", "onContactEnd"};
    static constexpr const char* triggerNames[] = {"onTriggerEnter", "onTriggerStay", "onTriggerExit"};
    const auto phase = static_cast<std::size_t>(event.phase);
    const char* name = event.pair.trigger ? triggerNames[phase] : contactNames[phase];
    Engine* engine = Engine::currentOrNull();
    for (Component* receiver : receivers) {
        // Every live component of an active object hears about contacts, disabled ones too: event
        // modules decide themselves to ignore callbacks while disabled.
        if (receiver->isDestroyed() || !receiver->sceneObject().activeInHierarchy()) {
            continue;
        }
        const auto call = [&] {
            if (event.pair.trigger) {
                switch (event.phase) {
                case Phase::Begin:
                    receiver->onTriggerEnter(*other);
                    break;
                case Phase::Stay:
                    receiver->onTriggerStay(*other);
                    break;
                case Phase::End:
                    receiver->onTriggerExit(*other);
                    break;
                }
            } else {
                switch (event.phase) {
                case Phase::Begin:
                    receiver->onContactBegin(collision);
                    break;
                case Phase::Stay:
                    receiver->onContactStay(collision);
                    break;
                case Phase::End:
                    receiver->onContactEnd(collision);
                    break;
                }
            }
        };
        if (engine) {
            engine->guarded(receiver, name, call);
        } else {
            call();
        }
    }
}

} // namespace Platform
