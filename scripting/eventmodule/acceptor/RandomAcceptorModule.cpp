/*
 * Describes the draw threshold to the serializer under the key "probability"; the draw itself is
 * made in isEventAccepted().
 */
#include "scripting/eventmodule/acceptor/RandomAcceptorModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule::Acceptor {

void RandomAcceptorModule::describe(Platform::Serialization::TypeBuilder<RandomAcceptorModule>& type) {
    type.field("probability", &RandomAcceptorModule::probability);
}

} // namespace Tessaro::EventModule::Acceptor
