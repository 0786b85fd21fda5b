/*
 * Registers the base that is not a template as abstract and without fields of its own; the
 * template describes itself in the header.
 */
#include "scripting/eventmodule/AbstractReactionEventModuleBase.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule {

void AbstractReactionEventModuleBase::describe(
    Platform::Serialization::TypeBuilder<AbstractReactionEventModuleBase>& type) {
    type.abstractType();
}

} // namespace Tessaro::EventModule
