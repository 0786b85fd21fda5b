#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Game::Player {

// A trigger volume that kills the player whose collider enters it, such as the one under every
// level's floor that a fall off the edge ends in. Other bodies pass through it untouched.
class PlayerKillVolume : public BehaviourBase {
public:
    void onTriggerEnter(Platform::Collider& other) override;
};

} // namespace Tessaro::Game::Player
