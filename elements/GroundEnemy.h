#pragma once

#include "elements/ElevatorOneDimension.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tessaro::Game {

// Rises out of the ground, faces one way and shoots copies of its projectile template while up.
// Its rhythm and its sound are adapters of their own.
//
// An enemy without a projectile template or spawn point, or whose template is unknown or makes no
// fireable, is a mis-built scene: it says so once in the log and never fires.
class GroundEnemy : public ElevatorOneDimension {
public:
    std::unique_ptr<Platform::SceneEvent<>> onProjectileFired;
    // Where the model faces when unrotated.
    glm::vec3 initialFrontDirection{0.0f, 0.0f, -1.0f};
    // Resources path of the template copied for each shot; its copy must offer IFireable.
    std::string projectile;
    Platform::Ref<Platform::Transform> projectileSpawn;
    float projectileSpeed = 5.0f;
    // The facing and shooting direction; initialFrontDirection at creation.
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    static void describe(Platform::Serialization::TypeBuilder<GroundEnemy>& type);

    Platform::SceneEvent<>& OnProjectileFired() { return Platform::createdOnFirstUse(onProjectileFired); }
    glm::vec3 Direction() const { return direction; }
    // Turns the enemy about the vertical axis from its front to the direction.
    void setDirection(glm::vec3 facing);

    // One shot along the direction, only while raised.
    void fireProjectile();

protected:
    void onCreate() override;

private:
    void reportMisbuilt(const std::string& problem);

    bool misbuiltReported_ = false;
};

} // namespace Tessaro::Game
