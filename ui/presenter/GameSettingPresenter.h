#pragma once

#include "flow/provider/GameSettingProvider.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "ui/presenter/Presenter.h"

#include <string>

namespace Tessaro::UI::Presenter {

// Presents the text of the game setting a provider names.
class GameSettingPresenter : public Presenter {
public:
    Platform::Ref<Provider::GameSettingProvider> settingProvider;

    static void describe(Platform::Serialization::TypeBuilder<GameSettingPresenter>& type);

    void updatePresenting() override;
    virtual void updateSettingsPresenting(const std::string& setting) = 0;
};

} // namespace Tessaro::UI::Presenter
