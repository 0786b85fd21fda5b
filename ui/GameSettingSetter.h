#pragma once

#include "flow/provider/GameSettingProvider.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::UI {

// Lets a control (slider, toggle, text field) write the game setting a provider names: each setter
// is meant as a listener of a control's value-changed event. Numbers are stored in their general
// text form ("0.5", "-20"), booleans as "True" or "False". A value the setting cannot take raises
// the setting's ArgumentException and changes nothing; an unknown key changes nothing.
class GameSettingSetter : public BehaviourBase {
public:
    Platform::Ref<Provider::GameSettingProvider> settingProvider;

    static void describe(Platform::Serialization::TypeBuilder<GameSettingSetter>& type);

    void setFloat(float value);
    void setInt(int value);
    void setBool(bool value);
    void setString(std::string value);

private:
    void store(const std::string& text);
};

} // namespace Tessaro::UI
