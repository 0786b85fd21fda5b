/*
 * Decides on an event by fetching the other party's object from the event module at the moment of
 * asking and handing it to the shared tag-and-name filter. Nothing is cached between calls.
 */
#pragma once

#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/acceptor/AbstractAcceptorModule.h"
#include "scripting/eventmodule/acceptor/SceneObjectFilter.h"

namespace Tessaro::EventModule::Acceptor {

// Accepts events whose other party has a listed tag and/or name.
class SceneObjectAcceptorModule : public AbstractAcceptorModule<AbstractReactionEventModuleBase> {
public:
    bool requiresTag = false;
    bool requiresName = false;
    std::vector<std::string> requiredNames;
    std::vector<Varnel::Engine::Tags> requiredTags;

    static void describe(Platform::Serialization::TypeBuilder<SceneObjectAcceptorModule>& type);

    bool isEventAccepted() override {
        AbstractReactionEventModuleBase* module = getEventModule();
        // Without a module the filter gets a null object and refuses, even when both flags are
        // off.
        return SceneObjectFilter::matches(module ? module->getOtherSceneObject() : nullptr, requiresTag, requiresName,
                                          requiredNames, requiredTags);
    }
};

} // namespace Tessaro::EventModule::Acceptor
