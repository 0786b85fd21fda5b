/*
 * Registers the common base of the acceptor modules as abstract; the eventModule field is
 * described by the template in the header.
 */
#include "scripting/eventmodule/acceptor/AbstractAcceptorModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule::Acceptor {

void AbstractAcceptorModuleBase::describe(Platform::Serialization::TypeBuilder<AbstractAcceptorModuleBase>& type) {
    type.abstractType();
}

} // namespace Tessaro::EventModule::Acceptor
