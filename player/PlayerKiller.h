#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game::Player {

// Kills the player when scene events tell it to; the level ends as failed, as with every death.
class PlayerKiller : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<PlayerKiller>& type);

    void killPlayer();
};

} // namespace Tessaro::Game::Player
