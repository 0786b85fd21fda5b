#include "player/PlayerKillVolume.h"

#include "platform/physics/RigidBody.h"
#include "player/PlayerController.h"

namespace Tessaro::Game::Player {

void PlayerKillVolume::onTriggerEnter(Platform::Collider& other) {
    // The character's colliders sit on children of the object that carries its body and controller.
    Platform::RigidBody* body = other.attachedRigidBody();
    if (!body) {
        return;
    }
    if (auto* player = body->sceneObject().getComponent<PlayerController>()) {
        player->die();
    }
}

} // namespace Tessaro::Game::Player
