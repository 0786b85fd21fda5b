#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/UIControl.h"

#include <memory>

namespace Platform {

class Graphic;

// An on/off switch: a click flips it; graphic (a check mark) is shown only while it is on.
class Toggle : public UIControl {
public:
    bool isOn = false;
    std::unique_ptr<SceneEvent<bool>> onValueChanged;
    Ref<Graphic> graphic;

    static void describe(Serialization::TypeBuilder<Toggle>& type);

    SceneEvent<bool>& OnValueChanged() { return createdOnFirstUse(onValueChanged); }
    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the state changes.
    void setIsOn(bool on);
    void toggle() { setIsOn(!isOn); }

    void onPointerClick(PointerEventData& data) override;

protected:
    void onStart() override { showState(); }

private:
    void showState();
};

} // namespace Platform
