#include "player/PlayerController.h"

#include "audio/soundfx/AbstractSoundFXProvider.h"
#include "audio/soundfx/SoundFXController.h"
#include "audio/soundfx/SoundFXPlayer.h"
#include "elements/IFireable.h"
#include "flow/GameController.h"
#include "flow/scene/LevelMoveCounter.h"
#include "library/engine/EngineTools.h"
#include "library/engine/Tags.h"
#include "platform/Engine.h"
#include "platform/physics/Box.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/EngineClassesExtension.h"
#include "player/GroundDetector.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/move/RigidbodyMoveController.h"
#include "scripting/effector/AbstractEffector.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"

#include <glm/gtc/constants.hpp>

namespace Tessaro::Game::Player {

void PlayerController::describe(Platform::Serialization::TypeBuilder<PlayerController>& type) {
    type.field("moveController", &PlayerController::moveController)
        .field("groundDetector", &PlayerController::groundDetector)
        .field("headCollider", &PlayerController::headCollider)
        .field("legsCollider", &PlayerController::legsCollider)
        .field("dragHandler", &PlayerController::dragHandler)
        .field("animator", &PlayerController::animator)
        .field("killedEffector", &PlayerController::killedEffector)
        .field("soundPlayer", &PlayerController::soundPlayer)
        .field("physicalPresenceEnabler", &PlayerController::physicalPresenceEnabler)
        .field("graphicalPresenceEnabler", &PlayerController::graphicalPresenceEnabler)
        .field("defaultDirection", &PlayerController::defaultDirection)
        .field("speedZeroTolerance", &PlayerController::speedZeroTolerance)
        .field("maxWalkSpeed", &PlayerController::maxWalkSpeed)
        .field("walkAccelerationTime", &PlayerController::walkAccelerationTime)
        .field("animatorWalkBool", &PlayerController::animatorWalkBool)
        .field("animatorJumpBool", &PlayerController::animatorJumpBool)
        .field("animatorSpeedFloat", &PlayerController::animatorSpeedFloat)
        .operation("stopWalk", &PlayerController::stopWalk)
        .operation("freeze", &PlayerController::freeze)
        .operation("unFreeze", &PlayerController::unFreeze)
        .operation("kill", &PlayerController::kill)
        .operation("revive", &PlayerController::revive)
        .operation("onAnimationFootOnGround", &PlayerController::onAnimationFootOnGround)
        .operation("onAnimationSit", &PlayerController::onAnimationSit);
}

std::vector<Platform::Ref<PlayerController>>& PlayerController::enabledCharacters() {
    static std::vector<Platform::Ref<PlayerController>> characters;
    return characters;
}

PlayerController* PlayerController::latestEnabled() {
    auto& characters = enabledCharacters();
    std::erase_if(characters, [](const Platform::Ref<PlayerController>& character) { return !character; });
    return characters.empty() ? nullptr : characters.back().get();
}

void PlayerController::onEnabled() {
    LevelElement::onEnabled();
    enabledCharacters().emplace_back(this);
}

void PlayerController::onDisabled() {
    std::erase(enabledCharacters(), Platform::Ref<PlayerController>(this));
    LevelElement::onDisabled();
}

void PlayerController::onStart() {
    LevelElement::onStart();
    dragListener_ = dragHandler->getEvent().addListener(*this, [this] {
        if (Input::GlobalDragHandler* handler = dragHandler.get()) {
            if (const Platform::PointerEventData* data = handler->getEventData()) {
                onDrag(*data);
            }
        }
    });
}

void PlayerController::onDrag(const Platform::PointerEventData& data) {
    if (GameController::getInstance().getGameMode() != GameModes::Play) {
        return;
    }
    const glm::vec3 drag = data.pointerCurrentRaycast.worldPosition - data.pointerPressRaycast.worldPosition;
    const bool wasWalking = walking;
    startWalk(drag);
    // Window and headless drags alike come here: the level's history for undo is kept from here.
    GameController::getInstance().recordDrag(data, !wasWalking && walking);
    const DragGesture gesture{data.pointerId, data.pressTime, data.pressPosition};
    if (!wasWalking && walking) {
        answeredGesture_ = gesture;
        LevelMoveCounter::countRun();
        return;
    }
    // A frozen character is out of play (paused, finished, dead): nothing to answer for. A gesture
    // keeps sending drag events while the pointer moves; one answer is enough.
    if (frozen_ || answeredGesture_ == gesture) {
        return;
    }
    answeredGesture_ = gesture;
    dragRefused_.raise(Varnel::Engine::EngineTools::getOneComponentXZVector(drag));
}

glm::vec3 PlayerController::horizontalVelocityRelativeToGround() const {
    return EngineClassesExtension::getHorizontalVelocityRelativeToGround(*moveController);
}

bool PlayerController::canStartRun() const {
    return !frozen_ && !walking && groundDetector->isGrounded() &&
           glm::length(horizontalVelocityRelativeToGround()) <= speedZeroTolerance;
}

bool PlayerController::canStartRun(const glm::vec3& direction) {
    return canStartRun() && isPossibleMoveDirection(direction);
}

void PlayerController::startWalk(glm::vec3 direction) {
    const glm::vec3 d = Varnel::Engine::EngineTools::getOneComponentXZVector(direction);
    if (!canStartRun(d)) {
        return;
    }
    saveLastSitPosition(transform().position());
    float yaw = Varnel::Engine::EngineTools::angleBetween(defaultDirection, d);
    if (d.x > 0) {
        yaw = -yaw;
    }
    transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
    EngineClassesExtension::setConstraintsForXZDirection(*moveController->Rigidbody(), d, false);
    moveController->accelerate(d, walkAccelerationTime, maxWalkSpeed);
    runDirection_ = d;
    walking = true;
}

void PlayerController::stopWalk() {
    moveController->stop();
    walking = false;
}

Platform::RaycastHit PlayerController::headcastDirection(const glm::vec3& direction) {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    if (!world) {
        return {};
    }
    const glm::vec3 half =
        glm::vec3(HEAD_CAST_HALF_SIZE) * (glm::vec3(1.0f) - HEAD_CAST_THINNING * glm::abs(direction));
    return world->boxCast(headCollider->sceneObject().transform().position(), half, direction, HEAD_CAST_DISTANCE,
                          Platform::Layers::AllLayers, true);
}

bool PlayerController::isPossibleMoveDirection(const glm::vec3& direction) {
    return !headcastDirection(direction);
}

void PlayerController::onContactBegin(const Platform::Collision& collision) {
    const glm::vec3 velocity = horizontalVelocityRelativeToGround();
    if (dynamic_cast<IProjectile*>(EngineClassesExtension::getOtherLevelElement(&collision))) {
        die();
        return;
    }
    if (!(glm::length(velocity) > 0)) {
        return;
    }
    glm::vec3 sum(0.0f);
    int count = 0;
    for (const Platform::ContactPoint& point : collision.contacts) {
        if (point.thisCollider == headCollider.get()) {
            sum += point.point;
            ++count;
        }
    }
    if (count == 0) {
        return;
    }
    const glm::vec3 average = sum / static_cast<float>(count);
    const glm::vec3 d = EngineClassesExtension::toOneComponentXZVector(average - headCollider->bounds().center);
    // Only a touch ahead stops a run. The head is flush against the wall it last stopped at, so a run
    // along that wall begins a contact with each next block of it on the side: a blocked side must
    // not end the run while the way ahead is free.
    if (glm::dot(d, velocity) <= 0 || !headcastDirection(d)) {
        return;
    }
    stopRunAgainst(collision.sceneObject.get(), d);
}

Platform::Collider* PlayerController::runBlocker() const {
    Platform::PhysicsWorld* world = Platform::PhysicsWorld::find();
    if (!world) {
        return nullptr;
    }
    Platform::RaycastHit nearest;
    for (Platform::Collider* collider : sceneObject().getComponentsInChildren<Platform::Collider>()) {
        if (collider->isTrigger() || !collider->isActiveAndEnabled()) {
            continue;
        }
        const Platform::Bounds box = collider->bounds();
        const Platform::RaycastHit hit = world->boxCast(box.center, box.extents, runDirection_,
                                                        Platform::Box::Tolerance, Platform::Layers::AllLayers, true);
        if (hit && (!nearest || hit.distance < nearest.distance)) {
            nearest = hit;
        }
    }
    return nearest.collider;
}

void PlayerController::stopRunAgainst(const Platform::SceneObject* blocker, const glm::vec3& direction) {
    // A run between two grid lines meets two blocks of a wall in one step; the first ended it.
    const std::uint64_t step = Platform::engine().time().physicsStepCount();
    if (stoppedInStep_ == step) {
        return;
    }
    stoppedInStep_ = step;
    soundPlayer->play(Audio::SoundFX::SoundFXTypes::Collision);
    walking = false;
    EngineClassesExtension::stopFlushAgainst(sceneObject(), *moveController, blocker, direction);
    // Stopped from the step hook, the run has asked for this step's move already.
    moveController->Rigidbody()->clearMoveRequest();
    runStopped_.raise(direction);
}

void PlayerController::onPhysicsStep() {
    // The head's contact ends a run the moment it meets a wall. The legs can be stopped on their own
    // (falling against a step, dipping into a hole or onto a low piece), and the head, which is wider,
    // would then settle on top of the blocker and hold the character there running for good: a run
    // whose body is held along its way ends there too.
    if (walking && !frozen_) {
        if (Platform::Collider* blocker = runBlocker()) {
            stopRunAgainst(&blocker->sceneObject(), runDirection_);
        }
    }
    Platform::Animator& machine = animator.require();
    machine.setFloat(animatorSpeedFloat, glm::length(horizontalVelocityRelativeToGround()));
    machine.setBool(animatorJumpBool, !groundDetector->isGrounded());
    machine.setBool(animatorWalkBool, walking);
}

void PlayerController::saveLastSitPosition(const glm::vec3& position) {
    if (frozen_) {
        return; // the animator plays on over a killed body: where it died is no place to revive at
    }
    Platform::Collider* ground = groundDetector->getGround();
    if (!ground ||
        !ground->sceneObject().compareTag(Varnel::Engine::TagsExtension::getName(Varnel::Engine::Tags::Ground))) {
        return; // the previous sit position stays
    }
    Platform::Transform& groundTransform = ground->transform();
    lastSitLocalGroundPosition = groundTransform.inverseTransformPoint(position);
    lastSitGround = Platform::Ref<Platform::Transform>(groundTransform);
}

glm::vec3 PlayerController::getLastSitPosition() const {
    if (Platform::Transform* ground = lastSitGround.get()) {
        return ground->transformPoint(lastSitLocalGroundPosition);
    }
    return transform().position(); // never saved, or its ground is gone: stay where it is
}

void PlayerController::onAnimationSit() {
    saveLastSitPosition(transform().position());
}

void PlayerController::onAnimationFootOnGround() {
    Platform::SceneObject* ground = nullptr;
    if (Platform::Collider* collider = groundDetector->getGround()) {
        ground = &collider->sceneObject();
    } else {
        ground = currentGround.get();
    }
    if (!ground) {
        return;
    }
    for (auto* provider : ground->getComponents<Audio::SoundFX::AbstractSoundFXProvider>()) {
        if (auto sound = provider->getSound(Audio::SoundFX::SoundFXTypes::Footstep)) {
            currentGround = Platform::Ref<Platform::SceneObject>(*ground);
            if (auto* controller = Audio::SoundFX::SoundFXController::getInstance()) {
                controller->play(*sound);
            }
            return;
        }
    }
}

void PlayerController::onAnimationEvent(const Platform::AnimationEventRecord& record) {
    if (record.event.functionName == "onAnimationFootOnGround") {
        onAnimationFootOnGround();
    } else if (record.event.functionName == "onAnimationSit") {
        onAnimationSit();
    }
}

void PlayerController::freeze() {
    stopWalk();
    Platform::RigidBody& body = *moveController->Rigidbody();
    body.setKinematic(true);
    // The run has asked for this step's move already, and a kinematic body would still take it.
    body.clearMoveRequest();
    frozen_ = true;
}

void PlayerController::unFreeze() {
    moveController->Rigidbody()->setKinematic(false);
    frozen_ = false;
}

void PlayerController::kill() {
    freeze();
    physicalPresenceEnabler->disable();
    graphicalPresenceEnabler->disable();
    killedEffector->startEffect();
    killed_ = true;
}

void PlayerController::die() {
    if (killed_) {
        return;
    }
    kill();
    // A level that is over already (completed a moment ago) keeps its end: finishing it again would
    // also overwrite the scores a revive restores.
    GameController& controller = GameController::getInstance();
    if (controller.levelIsUnderWay()) {
        controller.finishCurrentLevel(false);
    }
}

void PlayerController::revive() {
    stopWalk();
    unFreeze();
    physicalPresenceEnabler->enable();
    graphicalPresenceEnabler->enable();
    moveController->Rigidbody()->setPosition(getLastSitPosition());
    killed_ = false;
}

void PlayerController::onProjectileHit(DirtProjectile&) {
    die();
}

} // namespace Tessaro::Game::Player
