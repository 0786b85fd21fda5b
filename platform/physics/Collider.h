#pragma once

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace Platform {

class RigidBody;
class SceneObject;

// A box collider: centre and size in the object's local space. A trigger reports overlaps
// instead of blocking.
class Collider : public Component {
public:
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& center) { center_ = center; }
    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }

    // The axis-aligned world box of the transformed box, rotation and scale included.
    Bounds bounds() const;
    // The nearest rigid body on this object or up the hierarchy; none for a static collider.
    RigidBody* attachedRigidBody() const;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    bool isTrigger_ = false;
};

// What a contact callback receives about the other side.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Kept by event modules after the callback, so the other side is held weakly.
struct Collision {
    Ref<Collider> collider;   // the other collider
    Ref<RigidBody> rigidBody; // the other collider's body, if any
    Ref<SceneObject> sceneObject;
    std::vector<ContactPoint> contacts;
    glm::vec3 relativeVelocity{0.0f};
};

} // namespace Platform
