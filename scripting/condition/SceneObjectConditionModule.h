/*
 * Tests a scene object against optional tag and name requirements. The call without a subject asks
 * the provider for the object each time and then takes the same path as the call with one, so both
 * apply the same filter.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/condition/AbstractConditionModule.h"
#include "scripting/eventmodule/acceptor/SceneObjectFilter.h"
#include "scripting/provider/SceneObjectProvider.h"

namespace Tessaro::Condition {

// The tag-and-name test on the object a provider names.
class SceneObjectConditionModule : public AbstractConditionModule<Platform::SceneObject> {
public:
    Platform::Ref<Provider::SceneObjectProvider> sceneObjectProvider;
    bool requiresTag = false;
    bool requiresName = false;
    std::vector<std::string> requiredNames;
    std::vector<Varnel::Engine::Tags> requiredTags;

    static void describe(Platform::Serialization::TypeBuilder<SceneObjectConditionModule>& type);

    // The provider is used only on this path; a caller that passes a subject does not need one.
    bool isConditionFulfilled() override {
        return isConditionFulfilled(sceneObjectProvider.require().getSceneObject());
    }
    // The subject is handed on as it is, null included, so the filter decides what a missing
    // object means.
    bool isConditionFulfilled(Platform::SceneObject* subject) override {
        return EventModule::Acceptor::SceneObjectFilter::matches(subject, requiresTag, requiresName, requiredNames,
                                                                 requiredTags);
    }
};

} // namespace Tessaro::Condition
