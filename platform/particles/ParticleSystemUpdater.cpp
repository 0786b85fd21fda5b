#include "platform/particles/ParticleSystemUpdater.h"

#include "platform/Engine.h"
#include "platform/particles/ParticleSystem.h"

#include <algorithm>

namespace Platform {

void ParticleSystemUpdater::add(ParticleSystem& system) {
    const Ref<ParticleSystem> ref(system);
    if (std::find(systems_.begin(), systems_.end(), ref) == systems_.end()) {
        systems_.push_back(ref);
    }
}

void ParticleSystemUpdater::remove(ParticleSystem& system) {
    // Emptied in place: a pass may be walking the list; compacted at the next pass.
    const Ref<ParticleSystem> ref(system);
    for (auto& entry : systems_) {
        if (entry == ref) {
            entry = Ref<ParticleSystem>();
        }
    }
}

void ParticleSystemUpdater::advanceAnimation(float deltaTime) {
    std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
    // Systems enabled during this pass start with the next frame.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* system = systems_[i].get();
        if (system && system->isActiveAndEnabled()) {
            engine().guarded(system, "particles", [&] { system->advance(deltaTime); });
        }
    }
}

} // namespace Platform
