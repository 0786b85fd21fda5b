/*
 * Registers the modificator base as an abstract type and publishes modify under its name as an
 * operation.
 */
#include "flow/modificator/AbstractModificator.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Modificator {

void AbstractModificator::describe(Platform::Serialization::TypeBuilder<AbstractModificator>& type) {
    type.abstractType().operation("modify", &AbstractModificator::modify);
}

} // namespace Tessaro::Modificator
