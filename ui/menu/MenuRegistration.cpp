/*
 * Makes the menu components and the scroll orientation known to the type registry in one call. A
 * new component of these menus needs its own line in registerMenuTypes, next to the describe
 * method that lists its fields and operations.
 */
#include "ui/menu/MenuRegistration.h"

#include "ui/menu/BackAction.h"
#include "ui/menu/ClickSounds.h"
#include "ui/menu/IngameCanvas.h"
#include "ui/menu/LevelEndedDialog.h"
#include "ui/menu/LevelHintPresenter.h"
#include "ui/menu/LevelHud.h"
#include "ui/menu/LevelPlatformCard.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/ReviveShop.h"
#include "ui/menu/ScrollSnap.h"

namespace Tessaro::UI {

// Exposing back as an operation lets it be named from outside C++, beside the direct call in
// MenuController::goBack.
void BackAction::describe(Platform::Serialization::TypeBuilder<BackAction>& type) {
    type.field("onBack", &BackAction::onBack).operation("back", &BackAction::back);
}

void registerMenuTypes(Platform::Serialization::TypeRegistry& registry) {
    // ScrollSnap's orientation field is of this type; each enumerator is paired with its text
    // name, so a new one needs a pair here.
    registry.enumeration<Orientation>({{Orientation::Horizontal, "Horizontal"}, {Orientation::Vertical, "Vertical"}});
    registry.component<MenuController, BehaviourBase>();
    registry.component<BackAction, BehaviourBase>();
    registry.component<ScrollSnap, BehaviourBase>();
    registry.component<IngameCanvas, BehaviourBase>();
    registry.component<ClickSounds, BehaviourBase>();
    registry.component<ReviveShop, BehaviourBase>();
    registry.component<LevelEndedDialog, BehaviourBase>();
    registry.component<LevelHud, BehaviourBase>();
    registry.component<LevelHintPresenter, BehaviourBase>();
    registry.component<LevelPlatformCard, BehaviourBase>();
}

} // namespace Tessaro::UI
