#include "player/PlayerRegistration.h"

#include "elements/LevelElement.h"
#include "player/AreaRestrictor.h"
#include "player/GroundDetector.h"
#include "player/PhysicalObjectDetector.h"
#include "player/PlayerController.h"
#include "player/PlayerEffector.h"
#include "player/PlayerKillVolume.h"
#include "player/PlayerKiller.h"
#include "player/PlayerSpawner.h"
#include "player/TemplateSpawner.h"
#include "player/input/GlobalPointerHandler.h"
#include "player/motion/DirectionRotator.h"
#include "player/motion/Directioned.h"
#include "player/motion/JumpController.h"
#include "player/motion/TargetMover.h"
#include "player/motion/TransformDirectionable.h"
#include "player/move/AbstractMove.h"
#include "player/move/RigidbodyMoveController.h"
#include "player/move/RigidbodyMoveable.h"
#include "player/move/TransformMoveController.h"

namespace Tessaro {

void registerPlayerTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Input;
    registry.component<Varnel::Engine::ScriptSingleton<GlobalInputTrigger>, BehaviourBase>();
    registry.component<GlobalInputTrigger, Varnel::Engine::ScriptSingleton<GlobalInputTrigger>>();
    registry.component<GlobalPointerHandler, EventModule::AbstractEventModule>();
    registry.component<GlobalDragHandler, GlobalPointerHandler>();
    registry.component<GlobalClickHandler, GlobalPointerHandler>();

    registry.component<GroundDetector, BehaviourBase>();
    registry.component<PhysicalObjectDetector, BehaviourBase>();
    registry.component<AreaRestrictor, BehaviourBase>();

    using namespace Move;
    registry.enumeration<AbstractMoveController::MoveToTypes>(
        {{AbstractMoveController::MoveToTypes::EASE_IN_OUT, "EASE_IN_OUT"},
         {AbstractMoveController::MoveToTypes::LINEAR, "LINEAR"}});
    registry.record<AbstractMove>();
    registry.record<FixedMove, AbstractMove>();
    registry.record<DeltaMove, AbstractMove>();
    registry.component<AbstractMoveController, BehaviourBase>();
    registry.component<RigidbodyMoveController, AbstractMoveController>();
    registry.component<TransformMoveController, AbstractMoveController>();
    registry.component<RigidbodyMoveable, BehaviourBase>();

    // Jumps, patrols and the direction facets level pieces combine.
    registry.component<JumpController, BehaviourBase>();
    registry.record<TargetMover::TargetMove>();
    registry.component<TargetMover, BehaviourBase>();
    registry.component<DirectionableBase, BehaviourBase>();
    registry.component<TransformDirectionable, DirectionableBase>();
    registry.component<Directioned, BehaviourBase>();
    registry.component<DirectionRotator, BehaviourBase>();

    // The character and what places and removes it.
    using namespace Game::Player;
    registry.component<PlayerController, LevelElement>();
    registry.component<LevelElementAdapter<PlayerController>, BehaviourBase>();
    registry.component<PlayerEffector, LevelElementAdapter<PlayerController>>();
    registry.component<Spawner, BehaviourBase>();
    registry.component<PlayerSpawner, Spawner>();
    registry.component<TemplateSpawner, Spawner>();
    registry.component<PlayerKiller, BehaviourBase>();
    registry.component<PlayerKillVolume, BehaviourBase>();
}

} // namespace Tessaro
