#pragma once

#include "elements/IBridge.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// A bridge with four states; how it turns between them is the subclass's.
class Bridge : public LevelElement, public IBridge {
public:
    std::unique_ptr<Platform::SceneEvent<>> onStartToUncrossable;
    std::unique_ptr<Platform::SceneEvent<>> onUncrossable;
    std::unique_ptr<Platform::SceneEvent<>> onStartToCrossable;
    std::unique_ptr<Platform::SceneEvent<>> onCrossable;
    // The state the scene starts the bridge in, and from then on its current state.
    BridgeStates initialState = BridgeStates::UNCROSSABLE;

    static void describe(Platform::Serialization::TypeBuilder<Bridge>& type);

    BridgeStates State() const override { return initialState; }
    Platform::SceneEvent<>& OnCrossable() override { return Platform::createdOnFirstUse(onCrossable); }
    Platform::SceneEvent<>& OnStartToCrossable() override { return Platform::createdOnFirstUse(onStartToCrossable); }
    Platform::SceneEvent<>& OnUncrossable() override { return Platform::createdOnFirstUse(onUncrossable); }
    Platform::SceneEvent<>& OnStartToUncrossable() override {
        return Platform::createdOnFirstUse(onStartToUncrossable);
    }

protected:
    void setState(BridgeStates state) { initialState = state; }
};

} // namespace Tessaro::Game
