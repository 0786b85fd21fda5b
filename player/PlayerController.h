#pragma once

#include "elements/InteractionInterfaces.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/input/PointerEventData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace Tessaro {
class GroundDetector;
class PhysicalPresenceEnabler;
class GraphicalPresenceEnabler;
namespace Move {
class RigidbodyMoveController;
}
namespace Input {
class GlobalDragHandler;
}
namespace Effector {
class AbstractEffector;
}
namespace Audio::SoundFX {
class SoundFXPlayer;
}
namespace Game {
class DirtProjectile;
}
} // namespace Tessaro

namespace Tessaro::Game::Player {

// The one player character: straight runs along ±X or ±Z started by drags, each ending flush
// against whatever the head meets; sit positions on ground tagged "Ground", animation parameters,
// footsteps and the bump sound; kill, freeze, unfreeze and revive. It accepts every interaction a
// level piece starts with it.
class PlayerController : public LevelElement,
                         public IActionButtonPresser,
                         public IElevatorTrigger,
                         public ICollisionMoveBoxPusher,
                         public IChestOpener,
                         public ICoinCollector,
                         public IKeyCollector,
                         public IDoorOpener,
                         public IProjectileTarget<DirtProjectile>,
                         public Platform::IAnimationEventReceiver {
public:
    static constexpr float HEAD_CAST_HALF_SIZE = 0.45f;
    static constexpr float HEAD_CAST_THINNING = 0.9f;
    static constexpr float HEAD_CAST_DISTANCE = 0.5f;

    Platform::Ref<Move::RigidbodyMoveController> moveController;
    Platform::Ref<GroundDetector> groundDetector;
    Platform::Ref<Platform::Collider> headCollider;
    Platform::Ref<Platform::Collider> legsCollider;
    Platform::Ref<Input::GlobalDragHandler> dragHandler;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Effector::AbstractEffector> killedEffector;
    Platform::Ref<Audio::SoundFX::SoundFXPlayer> soundPlayer;
    Platform::Ref<PhysicalPresenceEnabler> physicalPresenceEnabler;
    Platform::Ref<GraphicalPresenceEnabler> graphicalPresenceEnabler;
    glm::vec3 defaultDirection{0.0f, 0.0f, -1.0f};
    float speedZeroTolerance = 0.01f;
    float maxWalkSpeed = 8.0f;
    float walkAccelerationTime = 0.5f;
    std::string animatorWalkBool = "Walk";
    std::string animatorJumpBool = "Jump";
    std::string animatorSpeedFloat = "Speed";
    Platform::Ref<Platform::Transform> lastSitGround;
    glm::vec3 lastSitLocalGroundPosition{0.0f};
    Platform::Ref<Platform::SceneObject> currentGround;
    bool walking = false;

    static void describe(Platform::Serialization::TypeBuilder<PlayerController>& type);

    void onDrag(const Platform::PointerEventData& data);
    void startWalk(glm::vec3 direction);
    void stopWalk();
    bool isWalking() const { return walking; }
    void freeze();
    void unFreeze();
    bool isFrozen() const { return frozen_; }
    void kill();
    void revive();

    void onAnimationFootOnGround();
    void onAnimationSit();
    // Saves nothing while frozen (killed, paused, finished).
    void saveLastSitPosition(const glm::vec3& position);
    glm::vec3 getLastSitPosition() const;
    // Not frozen, not running, grounded and at rest relative to the ground: a drag now may start a run.
    bool canStartRun() const;
    // And the way along the grid direction is free.
    bool canStartRun(const glm::vec3& direction);
    bool isPossibleMoveDirection(const glm::vec3& direction);
    Platform::RaycastHit headcastDirection(const glm::vec3& direction);

    bool onInteractionStart(ILevelElement&) override { return true; }
    void onInteractionEnd(ILevelElement&) override {}
    void onProjectileHit(DirtProjectile& projectile) override;
    void onContactBegin(const Platform::Collision& collision) override;
    void onAnimationEvent(const Platform::AnimationEventRecord& record) override;

protected:
    void onStart() override;
    void onPhysicsStep() override;

private:
    glm::vec3 horizontalVelocityRelativeToGround() const;
    // Touching any projectile or being hit by dirt: killed, and the level ends as failed.
    void killByProjectile();
    bool frozen_ = false;
    std::optional<std::uint64_t> projectileHitStep_;
    Platform::Connection dragListener_;
};

} // namespace Tessaro::Game::Player
