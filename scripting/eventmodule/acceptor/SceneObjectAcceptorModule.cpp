/*
 * Describes the object acceptor's two flags and two lists to the serializer. A list counts only
 * while its flag is set, so a filled list with its flag off filters nothing.
 */
#include "scripting/eventmodule/acceptor/SceneObjectAcceptorModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule::Acceptor {

void SceneObjectAcceptorModule::describe(Platform::Serialization::TypeBuilder<SceneObjectAcceptorModule>& type) {
    type.field("requiresTag", &SceneObjectAcceptorModule::requiresTag)
        .field("requiresName", &SceneObjectAcceptorModule::requiresName)
        .field("requiredNames", &SceneObjectAcceptorModule::requiredNames)
        .field("requiredTags", &SceneObjectAcceptorModule::requiredTags);
}

} // namespace Tessaro::EventModule::Acceptor
