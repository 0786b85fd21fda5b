#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro {

// Shows or hides a panel and tells listeners when a fade begins. The events fire only on a real
// change of state, before the animation is driven.
class Fadeable : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onFadeIn;
    std::unique_ptr<Platform::SceneEvent<>> onFadeOut;
    // The starting state from the scene, and the current state at run time.
    bool isFadedInOnStart = false;
    bool doFadeOnStart = true;

    static void describe(Platform::Serialization::TypeBuilder<Fadeable>& type);

    virtual void doFadeIn() = 0;
    virtual void doFadeOut() = 0;

    void fadeIn();
    void fadeOut();
    void fadeToggle();
    bool isFadedIn() const { return isFadedInOnStart; }
    Platform::SceneEvent<>& getOnFadeIn();
    Platform::SceneEvent<>& getOnFadeOut();

protected:
    // Drives the animation into the starting state, silently.
    void onStart() override;
};

} // namespace Tessaro
