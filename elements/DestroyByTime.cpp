/*
 * Schedules one delayed action on this component, which destroys the whole scene object, the other
 * components on it included, and not just this one.
 */
#include "elements/DestroyByTime.h"

#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void DestroyByTime::describe(Platform::Serialization::TypeBuilder<DestroyByTime>& type) {
    type.field("lifetime", &DestroyByTime::lifetime);
}

void DestroyByTime::onStart() {
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { Platform::engine().destroy(sceneObject()); }, lifetime);
}

} // namespace Tessaro::Game
