#pragma once

#include "library/tools/Random.h"
#include "platform/input/PointerEventData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Tessaro::Game {

// What the player gave the level under way since its scene loaded, so that it can be played again
// from its start: undo is the level reloaded and its frames run again, exact, rather than a snapshot
// of the game that every piece would have to know how to take and give back.
//
// Kept: the random generators and the physics clock as they were when the scene loaded, the
// duration of every frame since, and every input that reached the game with the frame it came in
// (before that frame ran, or inside it at the pointer stage): the drags in play, pauses and resumes.
// A replay goes through the same recording, so afterwards the history is the replayed part of the
// old one.
class LevelHistory {
public:
    enum class InputKind { Drag, Pause, Resume };
    struct Input {
        InputKind kind = InputKind::Drag;
        // Frames of the level run before this input came.
        std::uint64_t frame = 0;
        // Came inside that frame, at its pointer stage (a window's pointer), rather than before it.
        bool inFrame = false;
        // A drag that set the character running: what undo takes back.
        bool startedRun = false;
        // A drag's pointer, without the objects it names (they go with the scene).
        Platform::PointerEventData drag;
    };
    // The state of the run outside the scene that the level's play depends on, at the scene's load.
    struct Start {
        std::string scene;
        Varnel::Tools::Random common;
        Varnel::Tools::Random collection;
        double physicsClock = 0;
    };
    // What an undo plays: from the start, the frames up to the one of the last run-starting drag
    // (exclusive), with the inputs before that drag.
    struct Replay {
        Start start;
        std::vector<float> frames;
        std::vector<Input> inputs;
    };

    // The level's scene has loaded: a new history begins, on the start of a replay when one was
    // expected (the generators and clock set back to it), else on the state as it is now.
    void levelLoaded(Platform::Engine& engine, const std::string& scene);
    // No level, or one whose play cannot be repeated from its start (a revive was paid for): no
    // undo until the next load.
    void clear();
    // Called once per frame, with the frame's own duration.
    void frameRan(Platform::Engine& engine);
    void addDrag(Platform::Engine& engine, const Platform::PointerEventData& data, bool startedRun);
    void addLevelInput(Platform::Engine& engine, InputKind kind);

    bool recording() const { return start_.has_value(); }
    // A run-starting drag to take back.
    bool canUndo() const;
    // The replay for undoing the last run-starting drag (nothing when there is none); the next load
    // of the level's scene then starts from the kept start.
    std::optional<Replay> takeUndo();
    // The next levelLoaded starts from this start instead of the state as it is.
    void expectReplay(const Start& start) { expected_ = start; }

    std::uint64_t framesRun() const { return frames_.size(); }
    const std::vector<Input>& inputs() const { return inputs_; }

private:
    std::uint64_t nextFrame(Platform::Engine& engine, bool& inFrame) const;

    std::optional<Start> start_;
    std::optional<Start> expected_;
    std::uint64_t loadFrame_ = 0;
    std::vector<float> frames_;
    std::vector<Input> inputs_;
};

} // namespace Tessaro::Game
