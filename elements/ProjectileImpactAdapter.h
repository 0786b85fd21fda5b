#pragma once

#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// An adapter that acts on every impact of its projectile: it listens from before its first frame
// and stops listening at destruction, after the base hook.
template <class TProjectile>
class ProjectileImpactAdapter : public LevelElementAdapter<TProjectile> {
public:
    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactAdapter>& type) { type.abstractType(); }

protected:
    void onStart() override {
        LevelElementAdapter<TProjectile>::onStart();
        impactListener_ = this->Adapted().OnImpact().addListener(*this, [this] { onImpact(); });
    }
    void onDestroyed() override {
        LevelElementAdapter<TProjectile>::onDestroyed();
        impactListener_.disconnect();
    }
    virtual void onImpact() = 0;

private:
    Platform::Connection impactListener_;
};

} // namespace Tessaro::Game
