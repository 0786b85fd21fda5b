#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

class RigidBody;

// Which collider pairs touch (solid pairs) or overlap (pairs with a trigger), step to step, and the
// begin, stay and end callbacks that follow from it. Callbacks wait in a queue and go out in pair
// order after the step; a collider that goes away while they go out has its pairs ended at the end
// of the same queue (a begin nobody has seen yet is simply dropped).
class ContactTracker {
public:
    enum class Phase { Begin, Stay, End };

    // Ordered by the two colliders' creation order, the older first, then solid before trigger.
    struct Pair {
        std::uint64_t serialA = 0;
        std::uint64_t serialB = 0;
        std::uint32_t idA = 0;
        std::uint32_t idB = 0;
        bool trigger = false;

        bool sameAs(const Pair& other) const {
            return serialA == other.serialA && serialB == other.serialB && trigger == other.trigger;
        }
        bool involves(std::uint32_t id) const { return idA == id || idB == id; }
        friend bool operator<(const Pair& a, const Pair& b) {
            if (a.serialA != b.serialA) {
                return a.serialA < b.serialA;
            }
            if (a.serialB != b.serialB) {
                return a.serialB < b.serialB;
            }
            return a.trigger < b.trigger;
        }
    };

    struct Event {
        Phase phase = Phase::Begin;
        Pair pair;
        Collider* a = nullptr;
        Collider* b = nullptr;
        RigidBody* bodyA = nullptr;
        RigidBody* bodyB = nullptr;
        Collision forA; // what side A's components receive about B (contacts only)
        Collision forB;
        bool cancelled = false;
    };

    // Takes this step's pairs (sorted, each once) and lists what changed since the last step:
    // begins, stays and ends in pair order.
    void compare(std::vector<Pair> now, std::vector<std::pair<Pair, Phase>>& changes);
    // Drops and returns the pairs of an entry that goes away.
    std::vector<Pair> forget(std::uint32_t id);
    // Cancels the pair's callback that still waits in the queue being delivered; its phase, if any.
    std::optional<Phase> cancelWaiting(const Pair& pair);

    void queue(Event event) { queue_.push_back(std::move(event)); }
    // Delivers the queue, including whatever the callbacks add to it. Nested calls return at once.
    void deliver();
    bool delivering() const { return delivering_; }
    const std::vector<Pair>& pairs() const { return pairs_; }

private:
    void dispatch(const Event& event, bool sideA);

    std::vector<Pair> pairs_;
    std::vector<Event> queue_;
    std::size_t next_ = 0;
    bool delivering_ = false;
};

} // namespace Platform
