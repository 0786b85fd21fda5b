#pragma once

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Platform {

class RigidBody;
class SceneObject;

// A box collider: centre and size in the object's local space. A trigger reports overlaps
// instead of blocking. While active and enabled it takes part in the physics world of the
// current engine, if there is one.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    static void describe(Serialization::TypeBuilder<Collider>& type);

    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center);
    glm::vec3 size() const { return size_; }
    // Each side finite and positive, except that one may be zero (a flat plate such as the input
    // plane under a level). Anything else raises ArgumentException naming the object, and the
    // size stays.
    void setSize(const glm::vec3& size);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger);

    // The axis-aligned world box of the transformed box, rotation and scale included.
    Bounds bounds() const;
    // The nearest rigid body on this object or up the hierarchy; none for a static collider.
    RigidBody* attachedRigidBody() const;

    // Creation order among colliders and bodies; the physics orders everything by it.
    std::uint64_t physicsSerial() const { return serial_; }
    // Bumped by every change of centre, size or trigger flag.
    std::uint64_t shapeVersion() const { return shapeVersion_; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend class ColliderIndex;
    friend class PhysicsWorld;
    void shapeChanged();

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    bool isTrigger_ = false;
    std::uint64_t serial_;
    std::uint64_t shapeVersion_ = 0;
    std::uint32_t entry_ = 0; // the physics world's entry, 0 for none
};

// One point of a contact, on the touching face.
struct ContactPoint {
    glm::vec3 point{0.0f};
    // Points away from the other collider, into the receiving side's collider: a box resting on
    // the floor gets (0, 1, 0).
    glm::vec3 normal{0.0f};
    // Negative when the boxes overlap, zero when they touch.
    float separation = 0.0f;
    Collider* thisCollider = nullptr; // the receiving side's own collider
    Collider* otherCollider = nullptr;
};

// What a contact callback receives about the other side.
// Kept by event modules after the callback, so the other side is held weakly.
struct Collision {
    Ref<Collider> collider;             // the other collider
    Ref<RigidBody> rigidBody;           // the other collider's body, if any
    Ref<SceneObject> sceneObject;       // the other collider's object
    std::vector<ContactPoint> contacts; // empty when the contact ends
    // The receiving side's velocity minus the other side's during the step (static sides stand still).
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace Platform
