#pragma once

#include "library/engine/IBehaviour.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

namespace Tessaro {

// The base class of most of the game's components.
class BehaviourBase : public Platform::Component, public virtual IBehaviour {
public:
    static void describe(Platform::Serialization::TypeBuilder<BehaviourBase>& type);

    Platform::Component& Behaviour() override { return *this; }
    Platform::SceneObject& SceneObject() const override { return sceneObject(); }
};

} // namespace Tessaro
