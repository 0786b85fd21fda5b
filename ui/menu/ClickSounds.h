#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::UI {

// Every button and toggle below its object, inactive ones too, plays the interface click through
// the sound-effect player on this object, so no button of a screen can be left silent.
class ClickSounds : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<ClickSounds>& type);

    void playClick();

protected:
    void onStart() override;

private:
    Platform::Connections clicks_;
};

} // namespace Tessaro::UI
