/*
 * Turns the enemy and fires copies of its projectile template from the spawn point. setDirection
 * stores the facing that fireProjectile later shoots along, so a turn affects only the shots after
 * it. A shot checks the state, the settings and then the copy, and raises OnProjectileFired only
 * once the copy has been fired.
 */
#include "elements/GroundEnemy.h"

#include "elements/IFireable.h"
#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/EngineClassesExtension.h"

#include <glm/gtc/quaternion.hpp>

namespace Tessaro::Game {

void GroundEnemy::describe(Platform::Serialization::TypeBuilder<GroundEnemy>& type) {
    type.field("onProjectileFired", &GroundEnemy::onProjectileFired)
        .field("initialFrontDirection", &GroundEnemy::initialFrontDirection)
        .field("projectile", &GroundEnemy::projectile)
        .field("projectileSpawn", &GroundEnemy::projectileSpawn)
        .field("projectileSpeed", &GroundEnemy::projectileSpeed)
        .operation("fireProjectile", &GroundEnemy::fireProjectile)
        .operation("setDirection", &GroundEnemy::setDirection);
}

void GroundEnemy::onCreate() {
    direction = initialFrontDirection;
    ElevatorOneDimension::onCreate();
}

void GroundEnemy::setDirection(glm::vec3 facing) {
    float angle = Varnel::Engine::EngineTools::angleBetween(initialFrontDirection, facing);
    // The sign picks the side to turn to. With the default front (0, 0, -1), facing (1, 0, 0)
    // gives 90 degrees, negated to -90, which turns the front to +x about the vertical axis.
    if (facing.x > 0) {
        angle = -angle;
    }
    transform().setRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    direction = facing;
}

void GroundEnemy::fireProjectile() {
    // A request in any other state is dropped without a log entry and is not kept for later.
    if (State() != ElevatorStates::RAISED) {
        return;
    }
    Platform::Transform* spawn = projectileSpawn.get();
    if (projectile.empty()) {
        reportMisbuilt("has no projectile template");
        return;
    }
    if (!spawn) {
        reportMisbuilt("has no projectileSpawn");
        return;
    }
    Platform::Resources& resources = Platform::engine().resources();
    if (!resources.has(projectile)) {
        reportMisbuilt("has a projectile template \"" + projectile + "\" that does not exist");
        return;
    }
    Platform::SceneObject& copy = resources.instantiate(projectile, sceneObject().scene());
    copy.transform().setPosition(spawn->position());
    ILevelElement* element = EngineClassesExtension::getLevelElement(&copy);
    IFireable* fireable = element ? element->getAdapter<IFireable>() : nullptr;
    // Whether the template offers IFireable shows only on an instantiated copy, so a copy that
    // does not must be destroyed here or it would stay in the scene.
    if (!fireable) {
        Platform::engine().destroy(copy);
        reportMisbuilt("has a projectile template \"" + projectile + "\" whose copy cannot be fired");
        return;
    }
    fireable->fire(direction, projectileSpeed);
    OnProjectileFired().invoke();
}

void GroundEnemy::reportMisbuilt(const std::string& problem) {
    // One flag covers all problems: after the first report, a different problem on the same enemy
    // is not logged.
    if (!misbuiltReported_) {
        misbuiltReported_ = true;
        Platform::Log::warn("{}: this ground enemy {}, so it does not fire", sceneObject().name(), problem);
    }
}

} // namespace Tessaro::Game
