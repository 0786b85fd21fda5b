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
#include <vector>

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
// against whatever the head meets or whatever else holds the body on its way, on the block grid
// when it stops on ground; sit positions on ground tagged "Ground", animation parameters,
// footsteps and the bump sound; kill, freeze, unfreeze and revive. It accepts every interaction a
// level piece starts with it. Every drag in play gets an answer: a run, or a refusal once per
// gesture that the character's effector shows and sounds (the body itself never moves for it).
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

    // Starts a run, or refuses the drag when the character is awake but cannot run that way now.
    void onDrag(const Platform::PointerEventData& data);
    void startWalk(glm::vec3 direction);
    void stopWalk();
    bool isWalking() const { return walking; }
    void freeze();
    void unFreeze();
    bool isFrozen() const { return frozen_; }
    void kill();
    // Killed and not yet revived.
    bool isKilled() const { return killed_; }
    // How everything that kills the character in play ends: kill, and the level ends as failed
    // through the game controller. Once per death: a projectile's touch and its impact, and both
    // colliders entering a kill volume, come here together.
    void die();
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

    // A drag in play that could not start a run (a wall ahead, airborne, still moving, running),
    // with the grid direction it asked for. Once per gesture: the drag events that follow while the
    // pointer stays down do not raise it again, nor do those of a gesture that started a run.
    Platform::Event<const glm::vec3&>& OnDragRefused() { return dragRefused_; }
    // A run ended against what its head met, raised once the character sits flush at its stop, with
    // the grid direction the run went.
    Platform::Event<const glm::vec3&>& OnRunStopped() { return runStopped_; }

    // The character switched on last that is still on, or nullptr: followers (the camera) take it
    // from here instead of searching a level's objects for the tag.
    static PlayerController* latestEnabled();

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onStart() override;
    void onPhysicsStep() override;

private:
    // One press of one pointer: its drag events all carry the same press.
    struct DragGesture {
        int pointerId = 0;
        double pressTime = 0.0;
        glm::vec2 pressPosition{0.0f};
        bool operator==(const DragGesture&) const = default;
    };

    glm::vec3 horizontalVelocityRelativeToGround() const;
    // The solid box ahead that one of the character's colliders is flush against along the run.
    Platform::Collider* runBlocker() const;
    void stopRunAgainst(const Platform::SceneObject* blocker, const glm::vec3& direction);
    bool frozen_ = false;
    bool killed_ = false;
    Platform::Connection dragListener_;
    // The grid direction of the run under way (or the last one).
    glm::vec3 runDirection_{0.0f};
    // The physics step of the last stop against a blocker.
    std::optional<std::uint64_t> stoppedInStep_;
    // The last gesture that got its answer, a run or a refusal.
    std::optional<DragGesture> answeredGesture_;
    Platform::Event<const glm::vec3&> dragRefused_;
    Platform::Event<const glm::vec3&> runStopped_;
    // The characters switched on, in that order; destroyed ones drop out as they are met.
    static std::vector<Platform::Ref<PlayerController>>& enabledCharacters();
};

} // namespace Tessaro::Game::Player
