/*
 * Registers the provider and the tag and name settings of the condition for serialization.
 */
#include "scripting/condition/SceneObjectConditionModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Condition {

void SceneObjectConditionModule::describe(Platform::Serialization::TypeBuilder<SceneObjectConditionModule>& type) {
    // The names are given apart from the member pointers, so renaming a member does not change the
    // name it is registered under.
    type.field("sceneObjectProvider", &SceneObjectConditionModule::sceneObjectProvider)
        .field("requiresTag", &SceneObjectConditionModule::requiresTag)
        .field("requiresName", &SceneObjectConditionModule::requiresName)
        .field("requiredNames", &SceneObjectConditionModule::requiredNames)
        .field("requiredTags", &SceneObjectConditionModule::requiredTags);
}

} // namespace Tessaro::Condition
