#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Provider {

// Hands an object on (the other party of an event, say); nullptr when there is none.
class SceneObjectProvider : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<SceneObjectProvider>& type);

    virtual Platform::SceneObject* getSceneObject() = 0;
};

} // namespace Tessaro::Provider
