#pragma once

#include "elements/IFireable.h"
#include "elements/ProjectileImpactAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Removes a part of its projectile (usually the visible body with its collider) a delay after the
// first impact; the projectile element itself stays.
class ProjectileImpactPresenceDestroyer : public ProjectileImpactAdapter<IProjectile> {
public:
    Platform::Ref<Platform::SceneObject> projectilePresence;
    float delay = 0.0f; // seconds

    static void describe(Platform::Serialization::TypeBuilder<ProjectileImpactPresenceDestroyer>& type);

protected:
    void onImpact() override;

private:
    Platform::RoutineHandle pending_;
};

} // namespace Tessaro::Game
