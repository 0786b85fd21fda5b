/*
 * Asks the referenced reaction module for the other party's object on each call and stores no
 * result, so the answer can change as new events arrive. The base-class reference keeps it
 * independent of the event's kind.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractReactionEventModuleBase.h"
#include "scripting/provider/SceneObjectProvider.h"

namespace Tessaro::Provider {

// The other party's object of a reaction module's last event.
class ReactionEventSceneObjectProvider : public SceneObjectProvider {
public:
    Platform::Ref<EventModule::AbstractReactionEventModuleBase> eventModule;

    static void describe(Platform::Serialization::TypeBuilder<ReactionEventSceneObjectProvider>& type);

    Platform::SceneObject* getSceneObject() override { return eventModule.require().getOtherSceneObject(); }
};

} // namespace Tessaro::Provider
