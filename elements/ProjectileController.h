#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "player/motion/DirectionRotator.h"
#include "player/move/AbstractMoveController.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tessaro::Game {

// Launches a plain object (no level element) through a move controller, facing its flight.
class ProjectileController : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onFire;
    Platform::Ref<Move::AbstractMoveController> moveController;
    Platform::Ref<Move::DirectionRotator> directionRotater;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileController>& type);

    Platform::SceneEvent<>& getOnFire() { return Platform::createdOnFirstUse(onFire); }
    // Turns to face the direction, accelerates to velocity over accelerationTime, tells onFire.
    void fire(const glm::vec3& direction, float accelerationTime, float velocity);
};

} // namespace Tessaro::Game
