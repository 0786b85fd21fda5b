/*
 * Describes the reference to the reaction module, the one setting this provider has; the object is
 * looked up on request.
 */
#include "scripting/provider/ReactionEventSceneObjectProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Provider {

void ReactionEventSceneObjectProvider::describe(
    Platform::Serialization::TypeBuilder<ReactionEventSceneObjectProvider>& type) {
    type.field("eventModule", &ReactionEventSceneObjectProvider::eventModule);
}

} // namespace Tessaro::Provider
