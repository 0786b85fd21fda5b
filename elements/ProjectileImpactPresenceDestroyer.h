#pragma once

#include "elements/IFireable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Removes a part of its projectile (usually the visible body with its collider) a delay after the
// first impact; the projectile element itself stays.
class ProjectileImpactPresenceDestroyer : public LevelElementAdapter<IProjectile> {
public:
    Platform::Ref<Platform::SceneObject> projectilePresence;
    float delay = 0.0f; // seconds

    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactPresenceDestroyer>& type);

protected:
    void onStart() override;

private:
    void onImpact();
    Platform::Connection impactListener_;
    Platform::RoutineHandle pending_;
};

} // namespace Tessaro::Game
