#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Tessaro::App {

// Where and how the solver plays a level: the same as `play --headless` with the same options.
struct SolverSetup {
    std::filesystem::path contentDir;
    std::string scene;
    bool openEveryLevel = false;
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;
};

// What playing one list of moves from the level's start came to, at the moment the next move would
// be given.
struct NodeReport {
    enum class Outcome {
        Open,       // the level runs on and the character can run: key and idleChanges tell the state
        Solved,     // the level is completed, by the last move or by waiting after it as a run does
        Refused,    // the last drag did not set the character running: no move at all
        DeadEnd,    // the level ended otherwise, or the character cannot run again within the wait
        NotStarted, // the scene did not start as a level under way (said in the log)
    };
    Outcome outcome = Outcome::NotStarted;
    // The state (SolverState) when the next move would be given.
    std::string key;
    // The key as the hint table holds it (SolverState::hintKey), at the same moment.
    std::string hintKey;
    // What the level then does when left alone until it is at rest (or for as long as a run waits
    // after its last move), frame by frame: the lines that change. The phases of timers and of
    // whatever is still moving show here.
    std::string idleChanges;
    // Left alone the level goes on changing, so a wait can lead somewhere new.
    bool changesWhenIdle = false;
    // The level's state at that moment ("Running", "Idle" for a locked level, "None" in a scene that
    // is no level); empty when the scene did not load.
    std::string levelState;

    nlohmann::json toJson() const;
    static NodeReport fromJson(const nlohmann::json& json);
};

// The moves in the --moves syntax: "+Z +X W1".
std::string movesText(const std::vector<std::string>& moves);

// Plays the moves from the level's start in a fresh runtime on the saves in dataDir, as
// `play --headless` does (the random generators reseeded first), and reports the state reached.
// The saves in dataDir are changed by the run: give it a copy.
NodeReport playNode(const SolverSetup& setup, const std::filesystem::path& dataDir,
                    const std::vector<std::string>& moves);

} // namespace Tessaro::App
