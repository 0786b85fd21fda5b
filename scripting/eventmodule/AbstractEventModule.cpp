/*
 * Registers the type as abstract, with its event as a serialized field; derived modules decide
 * when to raise it.
 */
#include "scripting/eventmodule/AbstractEventModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule {

void AbstractEventModule::describe(Platform::Serialization::TypeBuilder<AbstractEventModule>& type) {
    type.abstractType().field("onEvent", &AbstractEventModule::onEvent);
}

} // namespace Tessaro::EventModule
