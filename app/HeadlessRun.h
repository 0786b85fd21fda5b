#pragma once

#include "app/Runtime.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Tessaro::App {

struct HeadlessOptions {
    std::string scene = "Empty";
    int frames = 60;
    float frameSeconds = 1.0f / 60.0f;
    // Drags such as "+X" or "-Z", each given as soon as the character can start a run again.
    std::vector<std::string> moves;
    bool printSummary = false;
};

// Parses "+X -Z +X" (blanks or commas between moves); a bad move raises ArgumentException.
std::vector<std::string> parseMoves(const std::string& text);

// Gives each move as soon as the character can start a run again, then runs until the level ends
// or 30 s of game time pass; one {"move", "started"} entry per move.
nlohmann::json playMoves(Platform::Engine& engine, const std::vector<std::string>& moves, float frameSeconds);

// Loads the first scene of a run and completes the load with one frame of no time. Returns 0, or the
// process exit code after saying why it could not.
int startScene(Platform::Engine& engine, const std::string& scene);

// Runs the game without a window. Without moves: a fixed number of frames. With moves: each move
// when the character can run again, then until the level ends or 30 s of game time pass; prints
// one JSON summary on standard output. Returns the process exit code.
int runHeadless(Runtime& runtime, const HeadlessOptions& options);

} // namespace Tessaro::App
