/*
 * Keeps references to the enabled particle systems and steps them in order each frame, under the
 * engine's guard.
 */
#include "platform/particles/ParticleSystemUpdater.h"

#include "platform/Engine.h"
#include "platform/RefList.h"
#include "platform/particles/ParticleSystem.h"

namespace Platform {

void ParticleSystemUpdater::add(ParticleSystem& system) {
    addOnce(systems_, system);
}

void ParticleSystemUpdater::remove(ParticleSystem& system) {
    emptyInPlace(systems_, system);
}

void ParticleSystemUpdater::advanceAnimation(float deltaTime) {
    // Empty references are dropped before the pass, so no index shifts during it.
    std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
    // Systems enabled during this pass start with the next frame.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Read by index each time, because a step may add systems or destroy this one.
        ParticleSystem* system = systems_[i].get();
        if (system && system->isActiveAndEnabled()) {
            engine().guarded(system, "particles", [&] { system->advance(deltaTime); });
        }
    }
}

} // namespace Platform
