/*
 * Reads the setting's value through its provider at each refresh and passes it to the subclass,
 * keeping no copy between refreshes.
 */
#include "ui/presenter/GameSettingPresenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void GameSettingPresenter::describe(Platform::Serialization::TypeBuilder<GameSettingPresenter>& type) {
    type.abstractType().field("settingProvider", &GameSettingPresenter::settingProvider);
}

void GameSettingPresenter::updatePresenting() {
    updateSettingsPresenting(settingProvider.require().getSettingValue());
}

} // namespace Tessaro::UI::Presenter
