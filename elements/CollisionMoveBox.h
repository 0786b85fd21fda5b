#pragma once

#include "elements/InteractionInterfaces.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/serialization/Describe.h"
#include "player/move/RigidbodyMoveController.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tessaro::Game {

// A box that slides one grid direction at a time when pushed and stops flush against whatever
// blocks it. It can hold a button down and trigger an elevator.
class CollisionMoveBox : public LevelElement, public IActionButtonPresser, public IElevatorTrigger {
public:
    std::unique_ptr<Platform::SceneEvent<>> onSlideStart;
    std::unique_ptr<Platform::SceneEvent<>> onSlideEnd;
    Platform::Ref<Move::RigidbodyMoveController> moveController;
    Platform::Ref<Platform::Collider> outerCollider;
    float slideSpeed = 8.0f;
    float accelerationTime = 0.5f;
    float slideCanStartDistance = 0.2f;

    static void describe(Platform::Serialization::TypeBuilder<CollisionMoveBox>& type);

    Platform::SceneEvent<>& OnSlideStart() { return Platform::createdOnFirstUse(onSlideStart); }
    Platform::SceneEvent<>& OnSlideEnd() { return Platform::createdOnFirstUse(onSlideEnd); }
    Platform::Collider* OuterCollider() const { return outerCollider.get(); }

    // False while the box moves; otherwise whether the path along the snapped direction is free.
    bool canSlideStart(const glm::vec3& direction);
    void startSlideInDirection(const glm::vec3& direction);
    bool isPossibleMoveDirection(const glm::vec3& direction);
    // The first solid collider a sweep of 90 % of the box meets within slideCanStartDistance.
    Platform::RaycastHit raycastDirection(const glm::vec3& direction);

    bool onInteractionStart(ILevelElement&) override { return true; }
    void onInteractionEnd(ILevelElement&) override {}

protected:
    // Stops and aligns the box when a contact leaves its path blocked.
    void onContactBegin(const Platform::Collision& collision) override;
};

} // namespace Tessaro::Game
