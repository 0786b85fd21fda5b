#pragma once

#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "player/move/AbstractMoveController.h"

namespace Tessaro::Move {

// Moves a transform directly (its local position with `local`, else its world position).
class TransformMoveController : public AbstractMoveController {
public:
    // Named like the scene field; it hides the component's own transform() in this class.
    Platform::Ref<Platform::Transform> transform;
    bool local = false;

    static void describe(Platform::Serialization::TypeBuilder<TransformMoveController>& type);

    Platform::Transform* Transform() const { return transform.get(); }
    glm::vec3 Position() const override { return local ? transform->localPosition() : transform->position(); }
    void setPosition(const glm::vec3& position) override {
        if (local) {
            transform->setLocalPosition(position);
        } else {
            transform->setPosition(position);
        }
    }
};

} // namespace Tessaro::Move
