/*
 * Tells the type registry about the game flow: first the enumerations with their value names, then
 * the components, each with the base it extends. The components go in by groups: controller and
 * settings, providers, conditions, event modules, modificators and the small scene helpers. The
 * function only fills the registry it is given and keeps no state of its own. Where a base belongs
 * to this list too, it is registered before the type that extends it.
 */
#include "flow/FlowRegistration.h"

#include "flow/GameController.h"
#include "flow/GameSettings.h"
#include "flow/LevelCollectableTypes.h"
#include "flow/LevelEquippableTypes.h"
#include "flow/LevelScoreCollectableTypes.h"
#include "flow/condition/BalanceConditionModule.h"
#include "flow/condition/GameSettingConditionModule.h"
#include "flow/eventmodule/BalanceChangedEventModule.h"
#include "flow/eventmodule/GameModeChangedEventModule.h"
#include "flow/eventmodule/LevelChangedEventModule.h"
#include "flow/eventmodule/LevelFinishedEventModule.h"
#include "flow/eventmodule/LevelLoadedEventModule.h"
#include "flow/eventmodule/SceneLoadEventModule.h"
#include "flow/eventmodule/ScoreChangedEventModule.h"
#include "flow/eventmodule/WorldChangedEventModule.h"
#include "flow/eventmodule/WorldLoadedEventModule.h"
#include "flow/eventmodule/WorldStateChangedEventModule.h"
#include "flow/modificator/AbstractModificator.h"
#include "flow/modificator/VirtualItemModificator.h"
#include "flow/provider/GameSettingProvider.h"
#include "flow/provider/ScoreProvider.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/provider/WorldProvider.h"
#include "flow/provider/WorldScoreProvider.h"
#include "flow/scene/ApplicationQuitter.h"
#include "flow/scene/DebugLogger.h"
#include "flow/scene/FrameRate.h"
#include "flow/scene/GameModeSetter.h"
#include "flow/scene/GameModeSwitcher.h"
#include "flow/scene/KeepAcrossScenes.h"
#include "flow/scene/LevelFinisher.h"
#include "flow/scene/LevelMoveCounter.h"
#include "flow/scene/LevelPauser.h"
#include "flow/scene/SceneLoader.h"

namespace Tessaro {

void registerFlowTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;

    // Here each value is paired with its name by hand, so a new mode needs a new pair in this
    // table.
    registry.enumeration<GameModes>({{GameModes::Play, "Play"}, {GameModes::View, "View"}, {GameModes::Menu, "Menu"}});
    // These enumerations are given by their first and last value and a function that names a
    // value. A value added after RED_KEY lies outside the range until the upper bound is moved.
    registry.enumeration(LevelEquippableTypes::BLUE_KEY, LevelEquippableTypes::RED_KEY,
                         &LevelEquippableTypesExtension::getName);
    // First and last are the same here, so the range holds a single value; a second one needs a
    // new upper bound.
    registry.enumeration(LevelCollectableTypes::CANNON_AMMUNITION, LevelCollectableTypes::CANNON_AMMUNITION,
                         &LevelCollectableTypesExtension::getName);
    registry.enumeration(LevelScoreCollectableTypes::COIN, LevelScoreCollectableTypes::COIN,
                         &LevelScoreCollectableTypesExtension::getName);

    registry.component<GameController, BehaviourBase>();
    registry.component<GameSettings, BehaviourBase>();

    registry.component<Provider::VirtualItemProvider, BehaviourBase>();
    registry.component<Provider::GameSettingProvider, BehaviourBase>();
    registry.component<Provider::ScoreProvider, BehaviourBase>();
    registry.component<Provider::WorldProvider, BehaviourBase>();
    // Extends ScoreProvider and not BehaviourBase directly, so it has to name that base here and
    // stay below its registration.
    registry.component<Provider::WorldScoreProvider, Provider::ScoreProvider>();

    // AbstractConditionModuleBase, like AbstractEventModule below, is not registered in this
    // function; both count on the library's types being in the registry already.
    registry.component<Condition::BalanceConditionModule, Condition::AbstractConditionModuleBase>();
    registry.component<Condition::GameSettingConditionModule, Condition::AbstractConditionModuleBase>();

    using Tessaro::EventModule::AbstractEventModule;
    // Event modules live in two namespaces, Tessaro::EventModule and Tessaro::Game::EventModule.
    // With the using directive above, a bare EventModule would be ambiguous between them, so each
    // line spells out which one it means.
    registry.component<Tessaro::EventModule::SceneLoadEventModule, AbstractEventModule>();
    registry.component<Tessaro::EventModule::BalanceChangedEventModule, AbstractEventModule>();
    registry.component<Tessaro::EventModule::ScoreChangedEventModule, AbstractEventModule>();
    registry.component<Tessaro::EventModule::WorldStateChangedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::GameModeChangedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::LevelChangedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::LevelLoadedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::WorldChangedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::WorldLoadedEventModule, AbstractEventModule>();
    registry.component<Game::EventModule::LevelFinishedEventModule, AbstractEventModule>();
    // The abstract base gets its own entry so that the modificator on the next line can name it as
    // a registered base.
    registry.component<Modificator::AbstractModificator, BehaviourBase>();
    registry.component<Modificator::VirtualItemModificator, Modificator::AbstractModificator>();

    // The scene helpers do not extend one another, so their order among themselves carries no
    // dependency.
    registry.component<SceneLoader, BehaviourBase>();
    registry.component<LevelFinisher, BehaviourBase>();
    registry.component<LevelMoveCounter, BehaviourBase>();
    registry.component<LevelPauser, BehaviourBase>();
    registry.component<GameModeSetter, BehaviourBase>();
    registry.component<GameModeSwitcher, BehaviourBase>();
    registry.component<ApplicationQuitter, BehaviourBase>();
    registry.component<KeepAcrossScenes, BehaviourBase>();
    registry.component<DebugLogger, BehaviourBase>();
    registry.component<FrameRate, BehaviourBase>();
}

} // namespace Tessaro
