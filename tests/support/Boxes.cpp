/*
 * Puts box colliders into an engine's scene for tests. bodyBox builds on box and gets back to the
 * new object through the collider it returns.
 */
#include "support/Boxes.h"

namespace TestSupport {

Platform::Collider& box(Platform::Engine& engine, const std::string& name, const glm::vec3& center,
                        const BoxShape& shape) {
    Platform::SceneObject& made = engine.createObject(name);
    made.transform().setPosition(center);
    auto& collider = made.addComponent<Platform::Collider>();
    collider.setSize(shape.size);
    collider.setTrigger(shape.trigger);
    return collider;
}

Platform::RigidBody& bodyBox(Platform::Engine& engine, const std::string& name, const glm::vec3& center,
                             const BoxShape& shape, const BoxBody& body) {
    auto& rigid = box(engine, name, center, shape).sceneObject().addComponent<Platform::RigidBody>();
    // Just the departures from BoxBody's defaults are written; otherwise the new component keeps
    // its own starting values.
    if (!body.gravity) {
        rigid.setUseGravity(false);
    }
    if (body.kinematic) {
        rigid.setKinematic(true);
    }
    return rigid;
}

} // namespace TestSupport
