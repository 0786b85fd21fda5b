/*
 * Registers the behaviour base class with the serialization system as an abstract type.
 */
#include "library/engine/BehaviourBase.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void BehaviourBase::describe(Platform::Serialization::TypeBuilder<BehaviourBase>& type) {
    type.abstractType();
}

} // namespace Tessaro
