#pragma once

#include "flow/GameModes.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Puts the game into one mode (a level's start puts it into Play).
class GameModeSetter : public BehaviourBase {
public:
    GameModes gameMode = GameModes::Play;

    static void describe(Platform::Serialization::TypeBuilder<GameModeSetter>& type);

    void setLevelMode();
};

} // namespace Tessaro::Game
