#pragma once

#include "flow/GameModes.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Toggles between one mode and the mode that was active before it (the view button).
class GameModeSwitcher : public BehaviourBase {
public:
    GameModes gameMode = GameModes::Play;
    // Where the next switch returns to; remembered on the way in.
    GameModes defaultReturnMode = GameModes::Play;

    static void describe(Platform::Serialization::TypeBuilder<GameModeSwitcher>& type);

    void switchLevelMode();
};

} // namespace Tessaro::Game
