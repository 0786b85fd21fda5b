#pragma once

#include "elements/IDoor.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// A door with four states; how it moves between closed and open is the subclass's.
class Door : public LevelElement, public IDoor {
public:
    std::unique_ptr<Platform::SceneEvent<>> onStartOpening;
    std::unique_ptr<Platform::SceneEvent<>> onOpened;
    std::unique_ptr<Platform::SceneEvent<>> onStartClosing;
    std::unique_ptr<Platform::SceneEvent<>> onClosed;
    // The state the scene starts the door in, and from then on its current state.
    DoorStates initialState = DoorStates::CLOSED;

    static void describe(Platform::Serialization::TypeBuilder<Door>& type);

    Platform::SceneEvent<>& OnOpened() override { return Platform::createdOnFirstUse(onOpened); }
    Platform::SceneEvent<>& OnStartOpening() override { return Platform::createdOnFirstUse(onStartOpening); }
    Platform::SceneEvent<>& OnClosed() override { return Platform::createdOnFirstUse(onClosed); }
    Platform::SceneEvent<>& OnStartClosing() override { return Platform::createdOnFirstUse(onStartClosing); }
    DoorStates State() const override { return initialState; }

protected:
    void setState(DoorStates state) { initialState = state; }
};

} // namespace Tessaro::Game
