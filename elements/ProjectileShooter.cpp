/*
 * Picks the projectile for each shot and fires it. The start checks only the settings its mode
 * needs; after that the base's shoot reaches doShoot, which takes a fresh copy or the one shared
 * projectile.
 */
#include "elements/ProjectileShooter.h"

#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void ProjectileShooter::describe(Platform::Serialization::TypeBuilder<ProjectileShooter>& type) {
    type.field("projectileSpawn", &ProjectileShooter::projectileSpawn)
        .field("projectile", &ProjectileShooter::projectile)
        .field("projectileTemplate", &ProjectileShooter::projectileTemplate)
        .field("instantiateProjectile", &ProjectileShooter::instantiateProjectile);
}

void ProjectileShooter::onStart() {
    Shooter<ILevelElement>::onStart();
    if (!instantiateProjectile) {
        requireSetting(projectile.isAlive(), "projectile");
        return;
    }
    requireSetting(!projectileTemplate.empty(), "projectileTemplate");
    requireSetting(projectileSpawn.isAlive(), "projectileSpawn");
    // Checked here so that a wrong path fails at the start and not at the first shot.
    if (!Platform::engine().resources().has(projectileTemplate)) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
            *this, "projectileTemplate \"" + projectileTemplate + "\" is no template");
    }
}

void ProjectileShooter::doShoot(const glm::vec3& direction, float velocity) {
    ProjectileBase& shot = instantiateProjectile ? copyAtSpawn() : projectile.require();
    // Recorded before firing, so code that runs during fire already gets this shot from LastShot.
    lastShot_ = &shot;
    shot.fire(direction, velocity);
}

ProjectileBase& ProjectileShooter::copyAtSpawn() {
    // Read before the copy is made: if the spawn is gone and require fails, no stray copy is left
    // in the scene.
    const glm::vec3 at = projectileSpawn.require().position();
    Platform::SceneObject& copy = Platform::engine().resources().instantiate(projectileTemplate, sceneObject().scene());
    auto* made = copy.getComponent<ProjectileBase>();
    if (!made) {
        // The copy already exists in the scene, so it is removed before the throw, which would
        // otherwise leave it there.
        Platform::engine().destroy(copy);
        Varnel::Tools::CommonTools::throwException<Platform::InvalidOperationException>(
            *this, "projectileTemplate \"" + projectileTemplate + "\" has no projectile at its top");
    }
    copy.transform().setPosition(at); // the template's own rotation stays
    return *made;
}

} // namespace Tessaro::Game
