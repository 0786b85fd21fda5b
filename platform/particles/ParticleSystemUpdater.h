#pragma once

#include "platform/EngineSystem.h"
#include "platform/Ref.h"

#include <vector>

namespace Platform {

class ParticleSystem;

// Advances every active, enabled particle system once per frame, in the order they were enabled.
class ParticleSystemUpdater : public EngineSystem {
public:
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);
    void advanceAnimation(float deltaTime) override;

private:
    std::vector<Ref<ParticleSystem>> systems_;
};

} // namespace Platform
