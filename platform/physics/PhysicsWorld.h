#pragma once

#include "platform/EngineSystem.h"
#include "platform/Layers.h"
#include "platform/physics/Box.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ColliderIndex.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RaycastHit.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace Platform {

class Collider;
class RigidBody;

// The block physics of one engine: boxes, bodies, contacts, triggers and queries.
//
// A step, in a fixed order: forces and gravity turn into velocity; kinematic bodies go to their
// requested positions, carrying the bodies that rest on them and pushing the ones in their way;
// then each dynamic body moves by its request plus velocity × step, one axis at a time (Y, X, Z),
// each axis stopping flush at the first solid box ahead. A box only blocks an axis when it overlaps
// the mover strictly on the two other axes, so floors of unit blocks have no seams to snag on, and
// a blocked axis loses its velocity. Then contacts and trigger overlaps are compared with the last
// step's and their callbacks go out, after the simulation. Bodies go in creation order and
// callbacks in the creation order of their colliders; no result depends on pointer or hash order.
//
// Bad input: a position, velocity, force, move, collider centre, character move or gravity that is
// not finite is ignored with one log line (naming the object, if any) and the step goes on; a query
// given one hits nothing. A collider size, mass or layer pair out of range raises ArgumentException,
// so a scene file giving one fails at that field. A body or collider whose transform stops being
// finite drops out of the physics, said once, until it is finite again.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    // What queries look at unless told otherwise: every layer but the one named for it.
    static constexpr std::uint32_t DefaultLayers = Layers::AllLayers & ~(1u << Layers::IgnoreRaycast);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The current engine's world, or none.
    static PhysicsWorld* find();
    // Creation order of colliders and bodies, shared by both.
    static std::uint64_t nextSerial();

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& gravity);

    // Which layers block and touch each other (every pair, unless told otherwise). Queries filter by
    // their own layer masks instead.
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool collide);

    // The first collider along the ray within maxDistance, touching faces included; colliders the
    // origin is inside are not hit. Empty when nothing is hit or the input is not finite.
    RaycastHit raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Unlimited,
                       std::uint32_t layerMask = DefaultLayers, bool ignoreTriggers = false);
    // The first collider an unrotated box (centre, half-size) meets when swept along the direction,
    // with the movers' rule: boxes that only touch it on a side do not count, boxes it starts
    // inside are not hit, a box it starts flush against is hit at distance 0.
    RaycastHit boxCast(const glm::vec3& center, const glm::vec3& halfExtents, const glm::vec3& direction,
                       float maxDistance = Unlimited, std::uint32_t layerMask = DefaultLayers,
                       bool ignoreTriggers = false);

    void simulatePhysics(float step) override;

    std::size_t colliderCount() const { return index_.count(); }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Collider;
    friend class RigidBody;
    friend class CharacterController;

    struct BodyEntry {
        RigidBody* body = nullptr;
        std::uint64_t serial = 0;
        std::vector<std::uint32_t> colliders; // by collider creation order
        glm::vec3 stepVelocity{0.0f};         // what it tried to move by in the last step, per second
        bool active = false;                  // takes part in the running step
        bool reportedBad = false;
    };
    // One solid box of something that moves, with the layer it collides as.
    struct Mover {
        Box box;
        int layer = 0;
    };

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // Without callbacks: for a collider deleted without its hooks.
    void forgetCollider(Collider& collider);
    void colliderChanged(Collider& collider);
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    CollisionFlags moveCharacter(CharacterController& controller, const glm::vec3& displacement);

    BodyEntry* bodyEntry(const RigidBody* body);
    void ownerChanged(std::uint32_t id, RigidBody* from, RigidBody* to);

    void prepare(BodyEntry& entry, float step);
    void moveKinematic(BodyEntry& entry, float step);
    void moveDynamic(BodyEntry& entry, float step);
    std::vector<Mover> moversOf(const BodyEntry& entry) const;
    int layerOf(std::uint32_t id) const;
    // The colliders the boxes could meet on the way (kept until the next call).
    const std::vector<std::uint32_t>& around(const std::vector<Mover>& movers, const glm::vec3& motion);
    // How far the boxes may go along the axis, up to distance, before a solid box stops them.
    template <class Skip>
    float sweep(const std::vector<Mover>& movers, int axis, float distance, Skip&& skip);
    template <class Skip>
    float sweep(const std::vector<Mover>& movers, int axis, float distance,
                const std::vector<std::uint32_t>& candidates, Skip&& skip);
    void translate(BodyEntry& entry, int axis, float distance);
    std::vector<BodyEntry*> ridersOf(BodyEntry& carrier);
    bool carriedByHierarchy(const BodyEntry& body, const BodyEntry& carrier) const;
    std::vector<BodyEntry*> inTheWay(BodyEntry& pusher, const std::vector<Mover>& before,
                                     const std::vector<Mover>& after, int axis, float distance);
    float pushNeeded(const BodyEntry& pushed, const std::vector<Mover>& before, const std::vector<Mover>& after,
                     int axis, float distance) const;
    void sortFrontToBack(std::vector<BodyEntry*>& bodies, int axis, float distance) const;

    void collectContacts();
    void pairsOf(std::uint32_t id, std::vector<ContactTracker::Pair>& pairs);
    ContactTracker::Event makeEvent(const ContactTracker::Pair& pair, ContactTracker::Phase phase);
    glm::vec3 velocityOf(std::uint32_t id);

    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<std::uint32_t, Layers::Count> layerMasks_;
    ColliderIndex index_;
    ContactTracker tracker_;
    std::vector<BodyEntry> bodies_;         // by creation order
    std::vector<std::uint32_t> characters_; // character controllers' entries, by creation order
    std::vector<std::uint32_t> scratch_;
    bool simulating_ = false;
};

} // namespace Platform
