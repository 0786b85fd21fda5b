/*
 * Turns an impact into one delayed destruction of the referenced scene object. The running routine
 * is the only state kept between impacts: while it waits, and once the object is gone, further
 * impacts fall through.
 */
#include "elements/ProjectileImpactPresenceDestroyer.h"

#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ProjectileImpactPresenceDestroyer::describe(
    Platform::Serialization::TypeBuilder<ProjectileImpactPresenceDestroyer>& type) {
    type.field("projectilePresence", &ProjectileImpactPresenceDestroyer::projectilePresence)
        .field("delay", &ProjectileImpactPresenceDestroyer::delay);
}

void ProjectileImpactPresenceDestroyer::onImpact() {
    // Contacts while the removal waits (the wall's neighbour, the floor) do not put it off.
    if (!projectilePresence.isAlive() || pending_.isRunning()) {
        return;
    }
    // The lambda carries its own copy of the reference, so reassigning the field during the wait
    // does not change which object goes.
    const Platform::Ref<Platform::SceneObject> presence = projectilePresence;
    pending_ = Varnel::Engine::EngineTools::executeAfter(
        *this,
        [presence] {
            if (Platform::SceneObject* alive = presence.get()) {
                Platform::engine().destroy(*alive);
            }
        },
        delay);
}

} // namespace Tessaro::Game
