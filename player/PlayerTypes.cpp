#include "player/PlayerTypes.h"

#include "player/AreaRestrictor.h"
#include "player/GroundDetector.h"
#include "player/PhysicalObjectDetector.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/move/RigidbodyMoveController.h"
#include "player/move/RigidbodyMoveable.h"
#include "player/move/TransformMoveController.h"

namespace Tessaro {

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
}

} // namespace Tessaro
