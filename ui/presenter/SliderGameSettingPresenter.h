#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Slider.h"
#include "ui/presenter/GameSettingPresenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Moves a slider to a numeric setting. A new value raises the slider's value-changed event, as a
// player's change would; a text that is no number leaves the slider alone.
class SliderGameSettingPresenter : public GameSettingPresenter {
public:
    Platform::Ref<Platform::Slider> slider;

    static void describe(Platform::Serialization::TypeBuilder<SliderGameSettingPresenter>& type);

    void updateSettingsPresenting(const std::string& setting) override;
};

} // namespace Tessaro::UI::Presenter
