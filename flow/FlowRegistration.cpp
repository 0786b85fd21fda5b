#include "flow/FlowRegistration.h"

#include "flow/GameController.h"
#include "flow/LevelCollectableTypes.h"
#include "flow/LevelEquippableTypes.h"
#include "flow/LevelScoreCollectableTypes.h"
#include "flow/modificator/AbstractModificator.h"
#include "flow/modificator/VirtualItemModificator.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/scene/ApplicationQuitter.h"
#include "flow/scene/DebugLogger.h"
#include "flow/scene/FrameRate.h"
#include "flow/scene/GameModeSetter.h"
#include "flow/scene/GameModeSwitcher.h"
#include "flow/scene/KeepAcrossScenes.h"
#include "flow/scene/LevelFinisher.h"
#include "flow/scene/LevelPauser.h"
#include "flow/scene/SceneLoader.h"
#include "platform/serialization/Codec.h"

namespace Tessaro {

namespace {

// A controller placed in a scene stays idle while another one runs, so scene wiring that names a
// placed controller reaches the running one.
template <auto Method>
void onRunningController(Game::GameController&) {
    (Game::GameController::getInstance().*Method)();
}
template <auto Method, class A>
void onRunningController(Game::GameController&, A argument) {
    (Game::GameController::getInstance().*Method)(argument);
}

} // namespace

void registerFlowTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;

    registry.enumeration<GameModes>({{GameModes::Play, "Play"}, {GameModes::View, "View"}, {GameModes::Menu, "Menu"}});
    registry.enumeration<LevelEquippableTypes>(
        {{LevelEquippableTypes::BLUE_KEY, "BLUE_KEY"}, {LevelEquippableTypes::RED_KEY, "RED_KEY"}});
    registry.enumeration<LevelCollectableTypes>({{LevelCollectableTypes::CANNON_AMMUNITION, "CANNON_AMMUNITION"}});
    registry.enumeration<LevelScoreCollectableTypes>({{LevelScoreCollectableTypes::COIN, "COIN"}});

    registry.component<GameController, BehaviourBase>()
        .operation("setGameMode", &onRunningController<&GameController::setGameMode, GameModes>)
        .operation("finishCurrentLevel", &onRunningController<&GameController::finishCurrentLevel, bool>)
        .operation("pauseCurrentLevel", &onRunningController<&GameController::pauseCurrentLevel>)
        .operation("resumeCurrentLevel", &onRunningController<&GameController::resumeCurrentLevel>)
        .operation("revivePlayer", &onRunningController<&GameController::revivePlayer>)
        .operation("reloadCurrentLevelScene", &onRunningController<&GameController::reloadCurrentLevelScene>)
        .operation("loadNextLevelScene", &onRunningController<&GameController::loadNextLevelScene>)
        .operation("collectedCoin", &onRunningController<&GameController::collectedCoin>)
        .operation("collectedMagicCube", &onRunningController<&GameController::collectedMagicCube>);

    registry.component<Provider::VirtualItemProvider, BehaviourBase>().field("itemID",
                                                                             &Provider::VirtualItemProvider::itemID);
    registry.component<Modificator::AbstractModificator, BehaviourBase>().abstractType().operation(
        "modify", &Modificator::AbstractModificator::modify);
    registry.component<Modificator::VirtualItemModificator, Modificator::AbstractModificator>()
        .field("itemProvider", &Modificator::VirtualItemModificator::itemProvider)
        .field("amount", &Modificator::VirtualItemModificator::amount)
        .field("take", &Modificator::VirtualItemModificator::take)
        .field("buy", &Modificator::VirtualItemModificator::buy)
        .field("give", &Modificator::VirtualItemModificator::give);

    // Both forms of loadScene under one name: a listener with an argument reaches the bool one.
    registry.component<SceneLoader, BehaviourBase>()
        .field("sceneName", &SceneLoader::sceneName)
        .field("async", &SceneLoader::async)
        .operation("loadScene", static_cast<void (SceneLoader::*)()>(&SceneLoader::loadScene))
        .operation("loadScene", static_cast<void (SceneLoader::*)(bool)>(&SceneLoader::loadScene));
    registry.component<LevelFinisher, BehaviourBase>().operation("finishLevel", &LevelFinisher::finishLevel);
    registry.component<LevelPauser, BehaviourBase>().operation("pauseLevel", &LevelPauser::pauseLevel);
    registry.component<GameModeSetter, BehaviourBase>()
        .field("gameMode", &GameModeSetter::gameMode)
        .operation("setLevelMode", &GameModeSetter::setLevelMode);
    registry.component<GameModeSwitcher, BehaviourBase>()
        .field("gameMode", &GameModeSwitcher::gameMode)
        .field("defaultReturnMode", &GameModeSwitcher::defaultReturnMode)
        .operation("switchLevelMode", &GameModeSwitcher::switchLevelMode);
    registry.component<ApplicationQuitter, BehaviourBase>().operation("quitApplication",
                                                                      &ApplicationQuitter::quitApplication);
    registry.component<KeepAcrossScenes, BehaviourBase>();
    registry.component<DebugLogger, BehaviourBase>()
        .field("message", &DebugLogger::message)
        .operation("log", &DebugLogger::log);
    registry.component<FrameRate, BehaviourBase>();
}

} // namespace Tessaro
