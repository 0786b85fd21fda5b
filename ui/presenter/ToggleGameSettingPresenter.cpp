#include "ui/presenter/ToggleGameSettingPresenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void ToggleGameSettingPresenter::describe(Platform::Serialization::TypeBuilder<ToggleGameSettingPresenter>& type) {
    type.field("toggle", &ToggleGameSettingPresenter::toggle);
}

void ToggleGameSettingPresenter::updateSettingsPresenting(const std::string& setting) {
    // The same texts the game setting setter writes for a boolean.
    if (setting == "True") {
        toggle.require().setIsOn(true);
    } else if (setting == "False") {
        toggle.require().setIsOn(false);
    }
}

} // namespace Tessaro::UI::Presenter
