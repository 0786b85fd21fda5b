/*
 * Moves axis-aligned boxes through a step and turns what touches or overlaps afterwards into
 * callbacks. A step refreshes the collider index, prepares the bodies, moves the kinematic ones
 * (which carry and push dynamic ones), sweeps the dynamic ones one axis at a time, then compares
 * the new contact pairs with the last step's and delivers the events. The index holds the boxes
 * that the sweeps read, so a move has to reach it before the next sweep. Bodies, their colliders
 * and the characters are kept sorted by serial, which the binary searches need and which keeps
 * results independent of registration order. Characters move outside the step through
 * moveCharacter, using the same sweep.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {

namespace {

constexpr float Tolerance = Box::Tolerance;
// Y first, so a body settles onto its floor before it slides.
constexpr int AxisOrder[3] = {1, 0, 2};

bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Maps axis 0, 1 or 2 to the matching freeze flag; any other value would read past the table.
bool frozen(const RigidBody& body, int axis) {
    static constexpr RigidBodyConstraints flags[3] = {RigidBodyConstraints::FreezePositionX,
                                                      RigidBodyConstraints::FreezePositionY,
                                                      RigidBodyConstraints::FreezePositionZ};
    return hasConstraint(body.constraints(), flags[axis]);
}

// Solid boxes in contact: touching on at most one axis and overlapping on the others (or overlapping
// on all three). Boxes meeting only at an edge or a corner are not in contact.
bool inContact(const Box& a, const Box& b) {
    // A crate standing on a floor overlaps by 0 on y and by its width on x and z, which counts 1
    // and is a contact. Moved until it meets the floor's edge, it has 0 on two axes, which counts
    // 2 and is not.
    int touchingOnly = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const float overlap = Box::overlap(a, b, axis);
        if (overlap < -Tolerance) {
            return false;
        }
        touchingOnly += overlap <= Tolerance ? 1 : 0;
    }
    return touchingOnly <= 1;
}

// A trigger overlap shares volume: touching faces do not count, except on an axis where one box is
// flat (a plate counts where it cuts through the other box).
bool overlapsVolume(const Box& a, const Box& b) {
    for (int axis = 0; axis < 3; ++axis) {
        const float overlap = Box::overlap(a, b, axis);
        const bool flat = a.max[axis] - a.min[axis] <= Tolerance || b.max[axis] - b.min[axis] <= Tolerance;
        // On a flat axis an overlap of 0 still passes, since a box without thickness cannot
        // overlap by more. On other axes the overlap has to exceed the tolerance, so faces that
        // merely touch fail.
        if (flat ? overlap < -Tolerance : overlap <= Tolerance) {
            return false;
        }
    }
    return true;
}

// Tests the two axes across the motion: for axis 1 these are 2 and 0. The strict overlap is what
// lets a box slide: the floor under it touches on y without overlapping, so it does not block a
// move along x.
bool blocksAlong(const Box& mover, const Box& other, int axis) {
    return Box::overlapsStrictly(mover, other, (axis + 1) % 3) && Box::overlapsStrictly(mover, other, (axis + 2) % 3);
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : index_([this](std::uint32_t id, RigidBody* from, RigidBody* to) { ownerChanged(id, from, to); }) {
    // With these masks each valid pair of layers collides until setLayersCollide() clears its
    // bits.
    layerMasks_.fill(Layers::AllLayers);
    // Whatever is already alive joins, so the world can be added after a scene was built.
    if (Engine* engine = Engine::currentOrNull()) {
        engine->forEachObject([&](SceneObject& object) {
            if (!object.activeInHierarchy()) {
                return;
            }
            for (const auto& component : object.components()) {
                if (!component->isActiveAndEnabled()) {
                    continue;
                }
                // Bodies and colliders may turn up in either order here: addBody() marks the
                // colliders already registered below it, so their owner is looked up again.
                if (auto* body = dynamic_cast<RigidBody*>(component.get())) {
                    addBody(*body);
                } else if (auto* collider = dynamic_cast<Collider*>(component.get())) {
                    addCollider(*collider);
                }
            }
        });
    }
}

PhysicsWorld::~PhysicsWorld() {
    // A body can outlive the world, and addBody() turns away one whose flag is still set, so the
    // flag is cleared for a later world.
    for (BodyEntry& entry : bodies_) {
        entry.body->inWorld_ = false;
    }
}

PhysicsWorld* PhysicsWorld::find() {
    Engine* engine = Engine::currentOrNull();
    // Gives null without an engine as well as without a physics world in it, so callers have one
    // case to test.
    return engine ? engine->findSystem<PhysicsWorld>() : nullptr;
}

std::uint64_t PhysicsWorld::nextSerial() {
    // Static, so the count goes on from one world to the next and serials stay comparable between
    // objects made under different worlds. The first value handed out is 1.
    static std::uint64_t serial = 0;
    return ++serial;
}

void PhysicsWorld::setGravity(const glm::vec3& gravity) {
    // The old gravity stays in force. A bad one would make the velocity of bodies that use gravity
    // not finite in prepare(), which would then log and drop the forces of each of them, step
    // after step.
    if (!isFinite(gravity)) {
        Log::error("physics: ignored a gravity that is not finite");
        return;
    }
    gravity_ = gravity;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    // The check also guards the array access and the shift below. Reading an unknown layer answers
    // false, while setLayersCollide() throws for it.
    if (!Layers::contains(a) || !Layers::contains(b)) {
        return false;
    }
    return (layerMasks_[a] >> b) & 1u;
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (!Layers::contains(a) || !Layers::contains(b)) {
        throw ArgumentException("layers " + std::to_string(a) + " and " + std::to_string(b) + ": layers go from 0 to " +
                                std::to_string(Layers::Count - 1));
    }
    if (collide) {
        // Both directions are written so that layersCollide(a, b) equals layersCollide(b, a). For
        // layers 2 and 5 this sets bit 5 in mask 2 and bit 2 in mask 5.
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
}

RaycastHit PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                 std::uint32_t layerMask, bool ignoreTriggers) {
    return index_.raycast(origin, direction, maxDistance, layerMask, ignoreTriggers);
}

RaycastHit PhysicsWorld::boxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                                 float maxDistance, std::uint32_t layerMask, bool ignoreTriggers) {
    return index_.boxCast(center, halfExtents, direction, maxDistance, layerMask, ignoreTriggers);
}

// ---- membership ----

void PhysicsWorld::addCollider(Collider& collider) {
    // Id 0 means not registered, which works because the index leaves its entry 0 unused. Adding a
    // collider twice is therefore harmless.
    if (collider.entry_ != 0) {
        return;
    }
    const std::uint32_t id = index_.add(collider);
    if (index_.entry(id).character) {
        // Finds the place by serial, not by id, since ids do not follow creation order. The
        // comparison ignores its second argument and reads the new collider's serial directly.
        const auto at =
            std::lower_bound(characters_.begin(), characters_.end(), id, [&](std::uint32_t a, std::uint32_t) {
                return index_.entry(a).serial < collider.physicsSerial();
            });
        characters_.insert(at, id);
    }
}

void PhysicsWorld::removeCollider(Collider& collider) {
    // The order below matters: the pairs are taken out and their events made while the index entry
    // still exists, because makeEvent() reads it. The entry goes last.
    const std::uint32_t id = collider.entry_;
    if (id == 0) {
        return;
    }
    // Its contacts and overlaps end now, with callbacks.
    for (const ContactTracker::Pair& pair : tracker_.forget(id)) {
        // While callbacks are going out, the pair may still have one waiting. A waiting begin is
        // cancelled and no end follows; a waiting stay is cancelled and replaced by the end queued
        // below.
        if (tracker_.cancelWaiting(pair) == ContactTracker::Phase::Begin) {
            continue; // nobody heard it begin
        }
        tracker_.queue(makeEvent(pair, ContactTracker::Phase::End));
    }
    std::erase(characters_, id);
    index_.remove(id);
    // During a step the queue waits for the delivery at the step's end. From inside a callback
    // this call returns at once, and the delivery already running reaches the new events.
    if (!simulating_) {
        tracker_.deliver();
    }
}

// The silent counterpart of removeCollider(): the pairs are dropped without an end event, and a
// callback still waiting for one of them in the running delivery is cancelled.
void PhysicsWorld::forgetCollider(Collider& collider) {
    const std::uint32_t id = collider.entry_;
    if (id == 0) {
        return;
    }
    for (const ContactTracker::Pair& pair : tracker_.forget(id)) {
        tracker_.cancelWaiting(pair);
    }
    std::erase(characters_, id);
    index_.remove(id);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (collider.entry_ != 0) {
        // The change touches the shape and leaves the owner alone, so the index is not asked to
        // look for the body again.
        index_.markChanged(collider.entry_, false);
    }
}

void PhysicsWorld::addBody(RigidBody& body) {
    if (body.inWorld_) {
        return;
    }
    body.inWorld_ = true;
    BodyEntry entry;
    entry.body = &body;
    entry.serial = body.physicsSerial();
    // bodyEntry() searches this list by serial, so the insert has to keep it sorted. It also
    // shifts entries, so BodyEntry pointers taken earlier no longer hold afterwards.
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), entry.serial,
                                     [](const BodyEntry& e, std::uint64_t serial) { return e.serial < serial; });
    bodies_.insert(at, std::move(entry));
    // Colliders below it may belong to it now.
    for (Collider* collider : body.sceneObject().getComponentsInChildren<Collider>(true)) {
        // Unregistered colliders have no entry to mark.
        if (collider->entry_ != 0) {
            index_.markChanged(collider->entry_, true);
        }
    }
}

void PhysicsWorld::removeBody(RigidBody& body) {
    BodyEntry* entry = bodyEntry(&body);
    if (!entry) {
        return;
    }
    // Its colliders become static or go to a body further up; they let go of it at once, since it
    // may be gone before the next refresh.
    for (std::uint32_t id : entry->colliders) {
        // Cleared here and not left to the refresh, because the index would otherwise hold a
        // pointer to a body that may be destroyed by then.
        index_.entry(id).body = nullptr;
        index_.markChanged(id, true);
    }
    body.inWorld_ = false;
    // The entry pointer aims into the vector's own storage, so its offset gives the position to
    // erase. It is invalid after this line, which is why the colliders are handled first.
    bodies_.erase(bodies_.begin() + (entry - bodies_.data()));
}

// Binary search by serial. It reads the serial from the body, so a body that is passed in must
// still be alive. The result is valid until a body is added or removed.
PhysicsWorld::BodyEntry* PhysicsWorld::bodyEntry(const RigidBody* body) {
    if (!body) {
        return nullptr;
    }
    const std::uint64_t serial = body->physicsSerial();
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), serial,
                                     [](const BodyEntry& e, std::uint64_t s) { return e.serial < s; });
    // The search yields the first serial not below the wanted one, which may belong to another
    // body, so the pointer is compared too.
    return at != bodies_.end() && at->body == body ? &*at : nullptr;
}

void PhysicsWorld::ownerChanged(std::uint32_t id, RigidBody* from, RigidBody* to) {
    // Either side may be null for a static collider, or a body this world does not hold;
    // bodyEntry() gives null for both and that half is skipped.
    if (BodyEntry* old = bodyEntry(from)) {
        std::erase(old->colliders, id);
    }
    if (BodyEntry* now = bodyEntry(to)) {
        const std::uint64_t serial = index_.entry(id).serial;
        // Sorted by serial so that moversOf() lists a body's boxes in the same order whatever
        // order its colliders were attached in.
        const auto at = std::lower_bound(now->colliders.begin(), now->colliders.end(), serial,
                                         [&](std::uint32_t a, std::uint64_t s) { return index_.entry(a).serial < s; });
        now->colliders.insert(at, id);
    }
}

// ---- the step ----

void PhysicsWorld::simulatePhysics(float step) {
    // A nested step would move bodies and rewrite the pairs while the outer one is still walking
    // them. The flag covers the step itself, the tracker covers the callbacks after it.
    if (simulating_ || tracker_.delivering()) {
        Log::error("physics: a step was asked for from inside a physics callback; ignored");
        return;
    }
    // Written as a negated comparison so that NaN is turned away too. A zero step would also
    // divide by zero where the step velocities are worked out.
    if (!(step > 0) || !std::isfinite(step)) {
        return;
    }
    // Resets the flag on the way out of the block even when something throws; otherwise later
    // steps would be refused.
    struct Simulating {
        bool& flag;
        explicit Simulating(bool& f) : flag(f) { flag = true; }
        ~Simulating() { flag = false; }
    };
    {
        const Simulating simulating(simulating_);
        index_.refresh();
        // Done for the whole list before anything moves, because a kinematic body reads the active
        // flag of the bodies it carries or pushes.
        for (BodyEntry& entry : bodies_) {
            prepare(entry, step);
        }
        // Kinematic bodies go first, so the dynamic ones sweep against the places where platforms
        // and pushers ended up.
        for (BodyEntry& entry : bodies_) {
            if (entry.active && entry.body->isKinematic()) {
                moveKinematic(entry, step);
            }
        }
        // Bodies move one after another in serial order, and a later one meets the earlier ones
        // where they now stand.
        for (BodyEntry& entry : bodies_) {
            if (entry.active && !entry.body->isKinematic()) {
                moveDynamic(entry, step);
            }
        }
        collectContacts();
    }
    // Runs with the simulating flag already cleared and all bodies in their final places, so
    // callbacks see a finished step and may remove colliders.
    tracker_.deliver();
}

void PhysicsWorld::prepare(BodyEntry& entry, float step) {
    RigidBody& body = *entry.body;
    // makeEvent() reads this for bodies that stay put as well, so last step's value must not
    // linger.
    entry.stepVelocity = glm::vec3(0.0f);
    entry.active = !body.isDestroyed() && body.isActiveAndEnabled();
    if (!entry.active) {
        return;
    }
    if (!isFinite(body.position())) {
        // Left out until it has a finite place again; its colliders have left the grid already.
        if (!entry.reportedBad) {
            // Logged once for a bad stretch; the flag is cleared when the position is finite
            // again.
            entry.reportedBad = true;
            Log::error("{}: the physics ignores this body while its position is not finite", body.sceneObject().name());
        }
        entry.active = false;
        // Dropped so that forces and a move request given meanwhile do not all act at once when
        // the body returns.
        body.force_ = glm::vec3(0.0f);
        body.moveRequest_.reset();
        return;
    }
    entry.reportedBad = false;
    if (body.isKinematic()) {
        // Forces do not act on a kinematic body. Clearing them keeps them from piling up until it
        // becomes dynamic.
        body.force_ = glm::vec3(0.0f);
        return;
    }
    // Force over mass is the acceleration: a force of 10 on a mass of 2 over a step of 0.02 adds
    // 0.1. Gravity is added below without the mass, as it is an acceleration already.
    glm::vec3 velocity = body.velocity_ + body.force_ / body.mass_ * step;
    if (body.useGravity_) {
        velocity += gravity_ * step;
    }
    body.force_ = glm::vec3(0.0f);
    if (!isFinite(velocity)) {
        Log::error("{}: ignored forces that made the velocity not finite", body.sceneObject().name());
        // Falls back to the velocity from before this step's forces and gravity. The forces are
        // already cleared, so they cannot cause the same error next step.
        velocity = body.velocity_;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (frozen(body, axis)) {
            // Kept at zero in the velocity itself, so gravity does not build up unseen on a frozen
            // axis.
            velocity[axis] = 0;
        }
    }
    body.velocity_ = velocity;
}

// Takes copies of the body's solid, usable boxes. They do not follow later moves, so callers ask
// again after translate(). The list is empty for a body that has triggers alone, and sweep() then
// lets it go the full way.
std::vector<PhysicsWorld::Mover> PhysicsWorld::moversOf(const BodyEntry& entry) const {
    std::vector<Mover> movers;
    for (std::uint32_t id : entry.colliders) {
        const ColliderIndex::Entry& collider = index_.entry(id);
        if (collider.valid && !collider.trigger && !collider.collider->isDestroyed()) {
            movers.push_back({collider.box, layerOf(id)});
        }
    }
    return movers;
}

int PhysicsWorld::layerOf(std::uint32_t id) const {
    return index_.entry(id).collider->sceneObject().layer();
}

// Returns the shared scratch list, which the next call or pairsOf() overwrites; copy it to keep
// it.
const std::vector<std::uint32_t>& PhysicsWorld::around(const std::vector<Mover>& movers, const glm::vec3& motion) {
    scratch_.clear();
    if (movers.empty()) {
        return scratch_;
    }
    Box region = movers.front().box;
    for (const Mover& mover : movers) {
        // Merging start and end covers the whole path, also when the axes are walked one by one: a
        // box from 0 to 1 moving by 3 gives 0 to 4.
        region = region.merged(mover.box).merged(mover.box.translated(motion));
    }
    index_.gather(region.expanded(Tolerance), scratch_);
    return scratch_;
}

// Returns how much of the signed distance the movers can go along one axis before a solid box
// stops them. The skip test leaves out entries such as the mover's own colliders.
template <class Skip>
float PhysicsWorld::sweep(const std::vector<Mover>& movers, int axis, float distance, Skip&& skip) {
    glm::vec3 motion(0.0f);
    motion[axis] = distance;
    return sweep(movers, axis, distance, around(movers, motion), skip);
}

template <class Skip>
float PhysicsWorld::sweep(const std::vector<Mover>& movers, int axis, float distance,
                          const std::vector<std::uint32_t>& candidates, Skip&& skip) {
    if (movers.empty() || distance == 0) {
        return distance;
    }
    float allowed = distance;
    for (std::uint32_t id : candidates) {
        const ColliderIndex::Entry& other = index_.entry(id);
        if (other.trigger || skip(other)) {
            continue;
        }
        const int otherLayer = layerOf(id);
        for (const Mover& mover : movers) {
            if (!layersCollide(mover.layer, otherLayer) || !blocksAlong(mover.box, other.box, axis)) {
                continue;
            }
            // Only boxes ahead block (a box already inside by more than the tolerance lets the mover
            // out); the mover stops exactly on the face, which may mean backing off a rounding error.
            if (distance > 0) {
                // With the mover's face at 1.0, a wall at 1.3 and a distance of 0.5, the gap of
                // 0.3 becomes the allowed distance.
                const float gap = other.box.min[axis] - mover.box.max[axis];
                if (gap >= -Tolerance) {
                    allowed = std::min(allowed, gap);
                }
            } else {
                // The mirrored case, where gaps are negative and the one nearest zero wins: from
                // 2.0 down to a floor at 1.5 with a distance of -1, the gap is -0.5 and the result
                // -0.5.
                const float gap = other.box.max[axis] - mover.box.min[axis];
                if (gap <= Tolerance) {
                    allowed = std::max(allowed, gap);
                }
            }
        }
    }
    return allowed;
}

void PhysicsWorld::translate(BodyEntry& entry, int axis, float distance) {
    if (distance == 0) {
        return;
    }
    Transform& transform = entry.body->transform();
    glm::vec3 position = transform.position();
    position[axis] += distance;
    transform.setPosition(position);
    // The next sweep reads boxes from the index, so the body's own colliders are brought up to
    // date before this returns.
    for (std::uint32_t id : entry.colliders) {
        index_.moved(id);
    }
    // Anything else parented below it moved too.
    index_.refresh();
}

void PhysicsWorld::moveDynamic(BodyEntry& entry, float step) {
    RigidBody& body = *entry.body;
    glm::vec3 wanted = body.velocity_ * step;
    if (body.moveRequest_) {
        // The request names a target position, so its offset is added to the velocity's share:
        // velocity 2 over a step of 0.5 gives 1, and a target 3 further on makes 4. It serves for
        // one step.
        wanted += *body.moveRequest_ - body.position();
        body.moveRequest_.reset();
    }
    // prepare() cleared the velocity on frozen axes, but a move request may still point along
    // them.
    for (int axis = 0; axis < 3; ++axis) {
        if (frozen(body, axis)) {
            wanted[axis] = 0;
        }
    }
    if (!isFinite(wanted)) {
        return;
    }
    // Taken before anything blocks the motion, so contact events report the speed of the impact
    // although the velocity is zeroed on the blocked axis below.
    entry.stepVelocity = wanted / step;
    const auto own = [&](const ColliderIndex::Entry& other) { return other.body == &body; };
    // One look at the grid for the whole motion: whatever any axis could meet lies in its hull.
    std::vector<Mover> movers = moversOf(entry);
    // A copy, because around() hands out the shared scratch list and the candidates are needed for
    // all three axes.
    const std::vector<std::uint32_t> candidates = around(movers, wanted);
    for (int axis : AxisOrder) {
        const float distance = wanted[axis];
        if (distance == 0) {
            continue;
        }
        // Taken again for each axis, since the previous one moved the boxes: the x sweep starts
        // from where the y sweep ended.
        movers = moversOf(entry);
        const float allowed = sweep(movers, axis, distance, candidates, own);
        translate(entry, axis, allowed);
        // The exact comparison works because sweep() hands back the very same value when nothing
        // blocks. A stop clears this axis alone, so a body on the floor loses its fall but keeps
        // sliding.
        if (allowed != distance) {
            body.velocity_[axis] = 0;
        }
    }
}

void PhysicsWorld::moveKinematic(BodyEntry& entry, float step) {
    RigidBody& body = *entry.body;
    // Without a request a kinematic body stands still, whatever its velocity says.
    if (!body.moveRequest_) {
        return;
    }
    const glm::vec3 wanted = *body.moveRequest_ - body.position();
    body.moveRequest_.reset();
    if (!isFinite(wanted) || wanted == glm::vec3(0.0f)) {
        return;
    }
    entry.stepVelocity = wanted / step;
    // Who rides along is decided once, from where everything stood before the move.
    std::vector<BodyEntry*> riders = ridersOf(entry);
    for (int axis : AxisOrder) {
        const float distance = wanted[axis];
        if (distance == 0) {
            continue;
        }
        // pushNeeded() matches the two lists by index, so they must hold the same colliders in the
        // same order.
        const std::vector<Mover> before = moversOf(entry);
        translate(entry, axis, distance); // kinematic bodies go where they are told
        const std::vector<Mover> after = moversOf(entry);

        // Riders go by the same distance, the one in front first so that stacks move as one.
        sortFrontToBack(riders, axis, distance);
        for (BodyEntry* rider : riders) {
            const auto own = [&](const ColliderIndex::Entry& other) { return other.body == rider->body; };
            // Swept and not just moved, so a rider stops at a wall while the carrier goes on
            // beneath it. On a descent the carrier has already moved down, and the rider follows
            // onto its top.
            translate(*rider, axis, sweep(moversOf(*rider), axis, distance, own));
        }
        // Bodies in the way are pushed out to the mover's face, as far as they can go.
        std::vector<BodyEntry*> pushed = inTheWay(entry, before, after, axis, distance);
        sortFrontToBack(pushed, axis, distance);
        for (BodyEntry* other : pushed) {
            // Asked again, because pushing an earlier body also moves the bodies parented below
            // it, which may no longer need the push.
            const float need = pushNeeded(*other, before, after, axis, distance);
            if (need == 0) {
                continue;
            }
            const auto own = [&](const ColliderIndex::Entry& e) { return e.body == other->body; };
            translate(*other, axis, sweep(moversOf(*other), axis, need, own));
            float& velocity = other->body->velocity_[axis];
            // Speed against the push is cleared, speed along it stays: pushed towards +x, a
            // velocity of -3 becomes 0 and one of 3 remains.
            if ((distance > 0 && velocity < 0) || (distance < 0 && velocity > 0)) {
                velocity = 0;
            }
        }
    }
}

// Searches upwards in rounds: the first finds the bodies on the carrier, the next those standing
// on them, until a round adds nobody. A body joins once, which also ends the search when bodies
// support each other.
std::vector<PhysicsWorld::BodyEntry*> PhysicsWorld::ridersOf(BodyEntry& carrier) {
    std::vector<BodyEntry*> riders;
    std::vector<Mover> supports = moversOf(carrier);
    std::vector<std::uint32_t> found;
    while (!supports.empty()) {
        std::vector<Mover> next;
        for (const Mover& support : supports) {
            found.clear();
            index_.gather(support.box.slabAt(support.box.max.y), found);
            for (std::uint32_t id : found) {
                const ColliderIndex::Entry& other = index_.entry(id);
                BodyEntry* rider = other.trigger ? nullptr : bodyEntry(other.body);
                // Static colliders have no body entry and are left out here, as are inactive and
                // kinematic bodies.
                if (!rider || rider == &carrier || !rider->active || rider->body->isKinematic() ||
                    carriedByHierarchy(*rider, carrier) ||
                    std::find(riders.begin(), riders.end(), rider) != riders.end()) {
                    continue;
                }
                if (Box::restsOn(other.box, support.box) && layersCollide(support.layer, layerOf(id))) {
                    riders.push_back(rider);
                    const std::vector<Mover> more = moversOf(*rider);
                    next.insert(next.end(), more.begin(), more.end());
                }
            }
        }
        supports = std::move(next);
    }
    return riders;
}

bool PhysicsWorld::carriedByHierarchy(const BodyEntry& body, const BodyEntry& carrier) const {
    // A body parented under the carrier has moved with it already.
    return body.body->transform().isChildOf(carrier.body->transform());
}

std::vector<PhysicsWorld::BodyEntry*> PhysicsWorld::inTheWay(BodyEntry& pusher, const std::vector<Mover>& before,
                                                             const std::vector<Mover>& after, int axis,
                                                             float distance) {
    std::vector<BodyEntry*> found;
    if (after.empty()) {
        return found;
    }
    Box region = after.front().box;
    for (const Mover& mover : after) {
        region = region.merged(mover.box);
    }
    std::vector<std::uint32_t> ids;
    index_.gather(region.expanded(Tolerance), ids);
    for (std::uint32_t id : ids) {
        const ColliderIndex::Entry& other = index_.entry(id);
        BodyEntry* body = other.trigger ? nullptr : bodyEntry(other.body);
        if (!body || body == &pusher || !body->active || body->body->isKinematic() ||
            carriedByHierarchy(*body, pusher) || std::find(found.begin(), found.end(), body) != found.end()) {
            continue;
        }
        // The grid finds whatever is near the pusher's new place; this decides whether the
        // pusher's face really passed the body.
        if (pushNeeded(*body, before, after, axis, distance) != 0) {
            found.push_back(body);
        }
    }
    return found;
}

// Returns the signed distance that clears the pusher, 0 when nothing is needed. A face going from
// 1.0 to 1.5 past a body that starts at 1.2 gives 0.3. The largest need over all box pairs wins,
// so the body ends up clear of each of them.
float PhysicsWorld::pushNeeded(const BodyEntry& pushed, const std::vector<Mover>& before,
                               const std::vector<Mover>& after, int axis, float distance) const {
    float need = 0;
    for (const Mover& mover : moversOf(pushed)) {
        for (std::size_t i = 0; i < after.size(); ++i) {
            const Box& was = before[i].box;
            const Box& now = after[i].box;
            if (!layersCollide(after[i].layer, mover.layer) || !blocksAlong(mover.box, now, axis)) {
                continue;
            }
            // In the way: it was ahead of the pusher's face and the face has now gone past it.
            if (distance > 0 && mover.box.min[axis] >= was.max[axis] - Tolerance &&
                mover.box.min[axis] < now.max[axis] - Tolerance) {
                need = std::max(need, now.max[axis] - mover.box.min[axis]);
            } else if (distance < 0 && mover.box.max[axis] <= was.min[axis] + Tolerance &&
                       mover.box.max[axis] > now.min[axis] + Tolerance) {
                need = std::min(need, now.min[axis] - mover.box.max[axis]);
            }
        }
    }
    return need;
}

void PhysicsWorld::sortFrontToBack(std::vector<BodyEntry*>& bodies, int axis, float distance) const {
    // Smaller keys go first. Moving up, bottoms at 1 and 2 give keys -1 and -2, so the upper body
    // leads; moving down, the body with the lowest top leads. A body without solid boxes gets
    // infinity and goes last.
    const auto lead = [&](const BodyEntry* entry) {
        float value = distance > 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        for (const Mover& mover : moversOf(*entry)) {
            value = distance > 0 ? std::max(value, mover.box.min[axis]) : std::min(value, mover.box.max[axis]);
        }
        return distance > 0 ? -value : value;
    };
    std::stable_sort(bodies.begin(), bodies.end(), [&](const BodyEntry* a, const BodyEntry* b) {
        const float la = lead(a);
        const float lb = lead(b);
        // Equal keys fall back to the serial, so the order does not depend on how the grid
        // returned the bodies.
        return la != lb ? la < lb : a->serial < b->serial;
    });
}

// ---- characters ----

CollisionFlags PhysicsWorld::moveCharacter(CharacterController& controller, const glm::vec3& displacement) {
    // This may be called between steps, after other things have moved, so the boxes are brought up
    // to date first.
    index_.refresh();
    const std::uint32_t id = controller.entry_;
    const float seconds = engine().time().deltaTime();
    // Reset before the early return below, so a controller that cannot move does not keep the
    // results of its last move.
    controller.flags_ = CollisionFlags::None;
    controller.velocity_ = glm::vec3(0.0f);
    if (id == 0 || !index_.entry(id).valid) {
        controller.grounded_ = false;
        return CollisionFlags::None;
    }
    const Transform& own = controller.transform();
    // Colliders parented below the controller travel with it and must not block it or count as
    // ground.
    const auto ownParts = [&](const ColliderIndex::Entry& other) { return other.collider->transform().isChildOf(own); };
    std::vector<Mover> movers{{index_.entry(id).box, controller.sceneObject().layer()}};
    glm::vec3 travelled(0.0f);
    CollisionFlags flags = CollisionFlags::None;
    for (int axis : AxisOrder) {
        const float distance = displacement[axis];
        if (distance == 0) {
            continue;
        }
        const float allowed = sweep(movers, axis, distance, ownParts);
        // The box is carried along locally from axis to axis; the transform and the index are
        // updated once, after the last one.
        movers.front().box = movers.front().box.translated(axis, allowed);
        travelled[axis] += allowed;
        if (allowed != distance) {
            // Any blocked sideways move gives Sides. On y the sign decides: stopped on the way
            // down is Below, on the way up Above.
            flags = flags | (axis != 1 ? CollisionFlags::Sides
                                       : (distance < 0 ? CollisionFlags::Below : CollisionFlags::Above));
        }
    }
    if (travelled != glm::vec3(0.0f)) {
        controller.transform().translate(travelled);
        index_.moved(id);
    }
    // Grounded: something solid right under the box, overlapping it strictly across.
    bool supported = hasFlag(flags, CollisionFlags::Below);
    const Box& box = index_.entry(id).box;
    std::vector<std::uint32_t> found;
    index_.gather(box.slabAt(box.min.y), found);
    for (std::size_t i = 0; i < found.size() && !supported; ++i) {
        const ColliderIndex::Entry& other = index_.entry(found[i]);
        supported = found[i] != id && !other.trigger && !ownParts(other) && Box::restsOn(box, other.box) &&
                    layersCollide(controller.sceneObject().layer(), layerOf(found[i]));
    }
    controller.flags_ = flags;
    controller.grounded_ = supported;
    // Measured from the distance really covered, so a character held by a wall reports no speed
    // towards it. With a frame time of zero it is zero.
    controller.velocity_ = seconds > 0 ? travelled / seconds : glm::vec3(0.0f);
    return flags;
}

// ---- contacts ----

void PhysicsWorld::collectContacts() {
    std::vector<ContactTracker::Pair> pairs;
    // The search starts from colliders that can move, so two static colliders never form a pair.
    for (const BodyEntry& entry : bodies_) {
        for (std::uint32_t id : entry.colliders) {
            pairsOf(id, pairs);
        }
    }
    for (std::uint32_t id : characters_) {
        // A character with an owning body was already visited in that body's list.
        if (!index_.entry(id).body) {
            pairsOf(id, pairs);
        }
    }
    // compare() walks the old and new pairs side by side and needs both in the same order.
    std::sort(pairs.begin(), pairs.end());
    std::vector<std::pair<ContactTracker::Pair, ContactTracker::Phase>> changes;
    tracker_.compare(std::move(pairs), changes);
    for (const auto& [pair, phase] : changes) {
        // Ended pairs need their index entries too; they still exist because a collider's removal
        // takes its pairs out of the tracker first.
        tracker_.queue(makeEvent(pair, phase));
    }
}

void PhysicsWorld::pairsOf(std::uint32_t id, std::vector<ContactTracker::Pair>& pairs) {
    const ColliderIndex::Entry& self = index_.entry(id);
    if (!self.valid || self.collider->isDestroyed()) {
        return;
    }
    scratch_.clear();
    index_.gather(self.box.expanded(Tolerance), scratch_);
    const int layer = layerOf(id);
    for (std::uint32_t otherId : scratch_) {
        const ColliderIndex::Entry& other = index_.entry(otherId);
        // The null test matters: a character without a body and a static collider both have none,
        // and must not pass for parts of one body.
        if (otherId == id || (self.body && other.body == self.body)) {
            continue;
        }
        // Two moving sides would find each other twice: the older one records the pair.
        if (other.moving() && other.serial < self.serial) {
            continue;
        }
        if (!layersCollide(layer, layerOf(otherId))) {
            continue;
        }
        const bool trigger = self.trigger || other.trigger;
        if (trigger ? !overlapsVolume(self.box, other.box) : !inContact(self.box, other.box)) {
            continue;
        }
        ContactTracker::Pair pair;
        pair.trigger = trigger;
        // Sides follow the serials and not who searched, so the same two colliders give the same
        // pair in each step and compare() can recognise it.
        const bool selfFirst = self.serial < other.serial;
        pair.serialA = selfFirst ? self.serial : other.serial;
        pair.serialB = selfFirst ? other.serial : self.serial;
        pair.idA = selfFirst ? id : otherId;
        pair.idB = selfFirst ? otherId : id;
        pairs.push_back(pair);
    }
}

glm::vec3 PhysicsWorld::velocityOf(std::uint32_t id) {
    const ColliderIndex::Entry& entry = index_.entry(id);
    // The owning body comes first, even for a character. Its step velocity is the motion it
    // attempted in the step, not what was left after blocking.
    if (const BodyEntry* body = bodyEntry(entry.body)) {
        return body->stepVelocity;
    }
    if (entry.character) {
        return static_cast<const CharacterController*>(entry.collider)->velocity();
    }
    return glm::vec3(0.0f);
}

ContactTracker::Event PhysicsWorld::makeEvent(const ContactTracker::Pair& pair, ContactTracker::Phase phase) {
    // Both entries must be live. The event keeps the pointers as they are now, so it does not read
    // the index again when it is delivered.
    const ColliderIndex::Entry& a = index_.entry(pair.idA);
    const ColliderIndex::Entry& b = index_.entry(pair.idB);
    ContactTracker::Event event;
    event.phase = phase;
    event.pair = pair;
    event.a = a.collider;
    event.b = b.collider;
    event.bodyA = a.body;
    event.bodyB = b.body;
    if (pair.trigger) {
        return event;
    }
    // The sides are crossed: what A's components receive describes B, and the other way round.
    event.forA.collider = b.collider;
    event.forA.rigidBody = b.body;
    event.forA.sceneObject = &b.collider->sceneObject();
    event.forB.collider = a.collider;
    event.forB.rigidBody = a.body;
    event.forB.sceneObject = &a.collider->sceneObject();
    // Seen from A: with A moving at 3 and B at 1 on an axis, A is told 2 and B -2.
    const glm::vec3 relative = velocityOf(pair.idA) - velocityOf(pair.idB);
    event.forA.relativeVelocity = relative;
    event.forB.relativeVelocity = -relative;
    // An ended contact has no face left to describe, so its list of points stays empty.
    if (phase == ContactTracker::Phase::End) {
        return event;
    }
    // The contact face: the axis of least overlap (the touching one, for boxes that touch).
    float overlaps[3];
    for (int axis = 0; axis < 3; ++axis) {
        overlaps[axis] = Box::overlap(a.box, b.box, axis);
    }
    int axis = AxisOrder[0];
    for (int candidate : AxisOrder) {
        // The strict comparison keeps the earlier axis on a tie, so y wins over x and x over z.
        if (overlaps[candidate] < overlaps[axis]) {
            axis = candidate;
        }
    }
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    // Halfway through the shared depth: a box from 1 to 2 on a floor from 0 to 1 gives a plane at
    // 1; sunk in by 0.2, the plane lies 0.1 below the floor's top.
    const float plane =
        (std::max(a.box.min[axis], b.box.min[axis]) + std::min(a.box.max[axis], b.box.max[axis])) * 0.5f;
    const float lo[2] = {std::max(a.box.min[u], b.box.min[u]), std::max(a.box.min[v], b.box.min[v])};
    const float hi[2] = {std::min(a.box.max[u], b.box.max[u]), std::min(a.box.max[v], b.box.max[v])};
    glm::vec3 normal(0.0f);
    // Points from B towards A: with A standing on B it is +1 on y for A's side, and B receives the
    // opposite. Equal centres give +1.
    normal[axis] = a.box.center()[axis] >= b.box.center()[axis] ? 1.0f : -1.0f;
    const float corners[4][2] = {{lo[0], lo[1]}, {hi[0], lo[1]}, {hi[0], hi[1]}, {lo[0], hi[1]}};
    for (const auto& corner : corners) {
        glm::vec3 point;
        point[axis] = plane;
        point[u] = corner[0];
        point[v] = corner[1];
        // The four corners of the shared face become the contact points. The overlap is passed
        // negated, so boxes sunk in by 0.1 report -0.1 and boxes a hair apart a small positive
        // value.
        event.forA.contacts.push_back({point, normal, -overlaps[axis], a.collider, b.collider});
        event.forB.contacts.push_back({point, -normal, -overlaps[axis], b.collider, a.collider});
    }
    return event;
}

} // namespace Platform
