#include "player/PlayerRegistration.h"

#include "audio/soundfx/SoundFXPlayer.h"
#include "elements/LevelElement.h"
#include "player/AreaRestrictor.h"
#include "player/GroundDetector.h"
#include "player/PhysicalObjectDetector.h"
#include "player/PlayerController.h"
#include "player/PlayerKiller.h"
#include "player/PlayerSpawner.h"
#include "player/TemplateSpawner.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/move/RigidbodyMoveController.h"
#include "player/move/RigidbodyMoveable.h"
#include "player/move/TransformMoveController.h"
#include "scripting/effector/AbstractEffector.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"
#include "scripting/presence/PhysicalPresenceEnabler.h"

namespace Tessaro {

void registerCharacterTypes(Platform::Serialization::TypeRegistry& registry);

void registerPlayerTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Input;
    registry.component<Varnel::Engine::ScriptSingleton<GlobalInputTrigger>, BehaviourBase>().abstractType();
    registry.component<GlobalInputTrigger, Varnel::Engine::ScriptSingleton<GlobalInputTrigger>>();
    registry.component<GlobalPointerHandler, EventModule::AbstractEventModule>().abstractType();
    registry.component<GlobalDragHandler, GlobalPointerHandler>().field("deltaThreshold",
                                                                        &GlobalDragHandler::deltaThreshold);
    registry.component<GlobalClickHandler, GlobalPointerHandler>().field("maxDelta", &GlobalClickHandler::maxDelta);

    registry.component<GroundDetector, BehaviourBase>()
        .field("lowestCollider", &GroundDetector::lowestCollider)
        .field("raycastLayerMask", &GroundDetector::raycastLayerMask)
        .field("maxGroundedDistance", &GroundDetector::maxGroundedDistance)
        .field("tagMask", &GroundDetector::tagMask);
    registry.component<PhysicalObjectDetector, BehaviourBase>()
        .field("defaultMask", &PhysicalObjectDetector::defaultMask)
        .field("detectionBounds", &PhysicalObjectDetector::detectionBounds)
        .field("sideOffset", &PhysicalObjectDetector::sideOffset)
        .field("yOffset", &PhysicalObjectDetector::yOffset);
    registry.component<AreaRestrictor, BehaviourBase>()
        .field("onAreaRestriction", &AreaRestrictor::onAreaRestriction)
        .field("area", &AreaRestrictor::area)
        .field("targets", &AreaRestrictor::targets);

    using namespace Move;
    registry.enumeration<AbstractMoveController::MoveToTypes>(
        {{AbstractMoveController::MoveToTypes::EASE_IN_OUT, "EASE_IN_OUT"},
         {AbstractMoveController::MoveToTypes::LINEAR, "LINEAR"}});
    registry.record<AbstractMove>().field("speed", &AbstractMove::speed);
    registry.record<FixedMove, AbstractMove>().field("targetPosition", &FixedMove::targetPosition);
    registry.record<DeltaMove, AbstractMove>().field("delta", &DeltaMove::delta);
    registry.component<AbstractMoveController, BehaviourBase>()
        .abstractType()
        .field("groundDetector", &AbstractMoveController::groundDetector)
        .operation("stop", &AbstractMoveController::stop)
        .operation("decelerate", &AbstractMoveController::decelerate);
    registry.component<RigidbodyMoveController, AbstractMoveController>().field("rigidbody",
                                                                                &RigidbodyMoveController::rigidbody);
    registry.component<TransformMoveController, AbstractMoveController>()
        .field("transform", &TransformMoveController::transform)
        .field("local", &TransformMoveController::local);
    registry.component<RigidbodyMoveable, BehaviourBase>().operation("stopMoving", &RigidbodyMoveable::stopMoving);

    registerCharacterTypes(registry);
}

void registerCharacterTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game::Player;
    registry.component<PlayerController, LevelElement>()
        .field("moveController", &PlayerController::moveController)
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
    registry.component<Spawner, BehaviourBase>().abstractType().field("spawnOnStart", &Spawner::spawnOnStart);
    registry.component<PlayerSpawner, Spawner>()
        .field("characterTemplates", &PlayerSpawner::characterTemplates)
        .operation("spawn", &PlayerSpawner::spawn);
    registry.component<TemplateSpawner, Spawner>()
        .field("templateObject", &TemplateSpawner::templateObject)
        .field("parent", &TemplateSpawner::parent)
        .field("spawnPosition", &TemplateSpawner::spawnPosition)
        .operation("spawn", &TemplateSpawner::spawn);
    registry.component<PlayerKiller, BehaviourBase>().operation("killPlayer", &PlayerKiller::killPlayer);
}

} // namespace Tessaro
