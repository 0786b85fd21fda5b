#pragma once

#include "flow/GameModes.h"
#include "library/engine/BehaviourBase.h"

namespace Tessaro::Game {

// Puts the game into one mode (a level's start puts it into Play).
class GameModeSetter : public BehaviourBase {
public:
    GameModes gameMode = GameModes::Play;

    void setLevelMode();
};

} // namespace Tessaro::Game
