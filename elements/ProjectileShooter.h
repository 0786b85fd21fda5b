#pragma once

#include "elements/ILevelElement.h"
#include "elements/ProjectileBase.h"
#include "elements/Shooter.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Game {

// Shoots projectiles: a new copy of projectileTemplate (a resources path) at projectileSpawn for
// every shot, or, with instantiateProjectile cleared, the one projectile given, again and again.
class ProjectileShooter : public Shooter<ILevelElement> {
public:
    Platform::Ref<Platform::Transform> projectileSpawn;
    Platform::Ref<ProjectileBase> projectile;
    std::string projectileTemplate;
    bool instantiateProjectile = true;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileShooter>& type);

    Platform::Transform* ProjectileSpawn() const { return projectileSpawn.get(); }
    void setProjectileSpawn(Platform::Transform* spawn) { projectileSpawn = spawn; }
    ProjectileBase* Projectile() const { return projectile.get(); }
    void setProjectile(ProjectileBase* value) { projectile = value; }
    // The copy the last shot made (or the projectile itself without copies).
    ProjectileBase* LastShot() const { return lastShot_.get(); }

protected:
    void onStart() override;
    void doShoot(const glm::vec3& direction, float velocity) override;

private:
    ProjectileBase& copyAtSpawn();
    Platform::Ref<ProjectileBase> lastShot_;
};

} // namespace Tessaro::Game
