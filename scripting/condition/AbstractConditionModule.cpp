/*
 * Registers the untyped condition base as abstract; the typed template registers each of its
 * instantiations itself.
 */
#include "scripting/condition/AbstractConditionModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Condition {

void AbstractConditionModuleBase::describe(Platform::Serialization::TypeBuilder<AbstractConditionModuleBase>& type) {
    type.abstractType();
}

} // namespace Tessaro::Condition
