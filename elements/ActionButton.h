#pragma once

#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// Pressed while something stands in it. Its events fire only when the state changes; what a press
// does in the level is wired to them in the scene.
class ActionButton : public LevelElement {
public:
    std::unique_ptr<Platform::SceneEvent<>> onPressed;
    std::unique_ptr<Platform::SceneEvent<>> onUnpressed;
    bool pressed = false;

    static void describe(Platform::Serialization::TypeBuilder<ActionButton>& type);

    Platform::SceneEvent<>& OnPressed() { return Platform::createdOnFirstUse(onPressed); }
    Platform::SceneEvent<>& OnUnpressed() { return Platform::createdOnFirstUse(onUnpressed); }
    bool Pressed() const { return pressed; }

    void press();
    void unpress();

protected:
    // Run before the state changes and the event fires.
    virtual void onPressing() {}
    virtual void onUnpressing() {}
};

} // namespace Tessaro::Game
