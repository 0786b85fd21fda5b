#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Toggle.h"
#include "ui/presenter/GameSettingPresenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Turns a toggle on or off to match a boolean setting ("True" or "False"). A change raises the
// toggle's value-changed event, as a player's tap would; any other text leaves the toggle alone.
class ToggleGameSettingPresenter : public GameSettingPresenter {
public:
    Platform::Ref<Platform::Toggle> toggle;

    static void describe(Platform::Serialization::TypeBuilder<ToggleGameSettingPresenter>& type);

    void updateSettingsPresenting(const std::string& setting) override;
};

} // namespace Tessaro::UI::Presenter
