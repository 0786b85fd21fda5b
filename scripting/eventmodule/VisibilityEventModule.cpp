/*
 * Describes the two switches that choose which visibility changes raise the event. Both start out
 * false, and the module raises nothing until one is set.
 */
#include "scripting/eventmodule/VisibilityEventModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule {

void VisibilityEventModule::describe(Platform::Serialization::TypeBuilder<VisibilityEventModule>& type) {
    type.field("onVisible", &VisibilityEventModule::onVisible)
        .field("onInvisible", &VisibilityEventModule::onInvisible);
}

} // namespace Tessaro::EventModule
