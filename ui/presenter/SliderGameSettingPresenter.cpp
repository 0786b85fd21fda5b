/*
 * Turns a setting's text into a number and moves the slider to it.
 */
#include "ui/presenter/SliderGameSettingPresenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void SliderGameSettingPresenter::describe(Platform::Serialization::TypeBuilder<SliderGameSettingPresenter>& type) {
    type.field("slider", &SliderGameSettingPresenter::slider);
}

void SliderGameSettingPresenter::updateSettingsPresenting(const std::string& setting) {
    using Provider::GameSettingProvider;
    // The whole-number parse runs only when the float parse yields nothing. The slider is required
    // inside the branches, so a text that neither accepts never touches the reference.
    if (const std::optional<float> number = GameSettingProvider::parseFloat(setting)) {
        slider.require().setValue(*number);
    } else if (const std::optional<int> whole = GameSettingProvider::parseInt(setting)) {
        slider.require().setValue(static_cast<float>(*whole));
    }
}

} // namespace Tessaro::UI::Presenter
