#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"

namespace Platform {

// A user-interface control: it takes the presses that land on the graphics of its object and of
// the objects below it, and acts on them only while interactable.
class UIControl : public Component {
public:
    bool interactable = true;

    static void describe(Serialization::TypeBuilder<UIControl>& type);

    bool Interactable() const { return interactable; }
    void setInteractable(bool value) { interactable = value; }
    // Its own flag, its activation and every canvas group above it agree.
    bool IsInteractable() const;

protected:
    UIControl() = default;
};

} // namespace Platform
