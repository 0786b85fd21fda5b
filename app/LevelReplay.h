#pragma once

#include "flow/LevelHistory.h"
#include "platform/EngineSystem.h"

#include <cstddef>
#include <cstdint>

namespace Platform {
class Engine;
}

namespace Tessaro::App {

// Carries out the undo the game asked for (GameController::undoLastMove) for whoever runs the
// frames, between two of them: the level's scene is loaded again as a restart does, on the random
// generators and physics clock of its load, and its recorded frames run again with their durations,
// each input given where it came (before its frame, or at the frame's pointer stage), up to the last
// drag that started a run. It all happens at once, with new sounds kept off the audio device.
class LevelReplay final : public Platform::EngineSystem {
public:
    // An undo is waiting to be carried out.
    static bool requested();
    // Carries out a waiting undo; whether one was played. Never call it inside a frame.
    static bool runPending(Platform::Engine& engine);

    void dispatchPointerEvents() override;

private:
    bool play(Platform::Engine& engine, const Game::LevelHistory::Replay& replay);
    // Gives the inputs due now: before frame_ runs, or inside it.
    void giveDue(bool inFrame);

    const Game::LevelHistory::Replay* replay_ = nullptr;
    std::size_t next_ = 0;
    std::uint64_t frame_ = 0;
    bool framesUnderWay_ = false;
};

} // namespace Tessaro::App
