#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Effector {

// Runs an effect between two notifications: onStart as it begins and onFinish once its duration
// has passed, so that further reactions can be chained to its end.
class AbstractEffector : public BehaviourBase {
public:
    // Named like the scene fields; they hide the component's own onStart hook in this class.
    std::unique_ptr<Platform::SceneEvent<>> onStart;
    std::unique_ptr<Platform::SceneEvent<>> onFinish;

    static void describe(Platform::Serialization::TypeBuilder<AbstractEffector>& type);

    virtual void doEffect() = 0;
    virtual float getEffectDuration() = 0;

    void startEffect();
    Platform::SceneEvent<>& getOnStart() { return Platform::createdOnFirstUse(onStart); }
    Platform::SceneEvent<>& getOnFinish() { return Platform::createdOnFirstUse(onFinish); }
};

} // namespace Tessaro::Effector
