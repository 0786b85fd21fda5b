#pragma once

#include "flow/GameModes.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::Game::EventModule {

// Raises when the game controller enters gameMode (with inverse: any other mode; with
// gameModeIndependent: on every change). Listens from its start step until it is destroyed.
class GameModeChangedEventModule : public Tessaro::EventModule::AbstractEventModule {
public:
    bool inverse = false;
    bool gameModeIndependent = false;
    GameModes gameMode = GameModes::Play;

    static void describe(Platform::Serialization::TypeBuilder<GameModeChangedEventModule>& type);

protected:
    void onStart() override;

private:
    Platform::Connection listener_;
};

} // namespace Tessaro::Game::EventModule
