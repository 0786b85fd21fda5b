#include "flow/FlowRegistration.h"

#include "flow/GameController.h"
#include "flow/GameSettings.h"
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

namespace Tessaro {

void registerFlowTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace Game;

    registry.enumeration<GameModes>({{GameModes::Play, "Play"}, {GameModes::View, "View"}, {GameModes::Menu, "Menu"}});
    registry.enumeration(LevelEquippableTypes::BLUE_KEY, LevelEquippableTypes::RED_KEY,
                         &LevelEquippableTypesExtension::getName);
    registry.enumeration(LevelCollectableTypes::CANNON_AMMUNITION, LevelCollectableTypes::CANNON_AMMUNITION,
                         &LevelCollectableTypesExtension::getName);
    registry.enumeration(LevelScoreCollectableTypes::COIN, LevelScoreCollectableTypes::COIN,
                         &LevelScoreCollectableTypesExtension::getName);

    registry.component<GameController, BehaviourBase>();
    registry.component<GameSettings, BehaviourBase>();

    registry.component<Provider::VirtualItemProvider, BehaviourBase>();
    registry.component<Modificator::AbstractModificator, BehaviourBase>();
    registry.component<Modificator::VirtualItemModificator, Modificator::AbstractModificator>();

    registry.component<SceneLoader, BehaviourBase>();
    registry.component<LevelFinisher, BehaviourBase>();
    registry.component<LevelPauser, BehaviourBase>();
    registry.component<GameModeSetter, BehaviourBase>();
    registry.component<GameModeSwitcher, BehaviourBase>();
    registry.component<ApplicationQuitter, BehaviourBase>();
    registry.component<KeepAcrossScenes, BehaviourBase>();
    registry.component<DebugLogger, BehaviourBase>();
    registry.component<FrameRate, BehaviourBase>();
}

} // namespace Tessaro
