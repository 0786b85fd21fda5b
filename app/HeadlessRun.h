#pragma once

#include "app/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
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

// A run replays a level's moves, never a stream: more moves, or a bigger moves file, is a mistake.
constexpr std::size_t MaxMoves = 10000;
constexpr std::size_t MaxMovesFileBytes = 1000000;

// Parses "+X -Z +X" (blanks or commas between moves) onto the end of moves; a bad move, or more
// than MaxMoves in all, raises ArgumentException.
void parseMoves(const std::string& text, std::vector<std::string>& moves);
std::vector<std::string> parseMoves(const std::string& text);
// The text of a moves file; one that cannot be read or holds more than MaxMovesFileBytes raises
// ArgumentException naming the file.
std::string readMovesFile(const std::filesystem::path& file);

// Gives each move as soon as the character can start a run again, then runs until the level ends
// or 30 s of game time pass; one {"move", "started"} entry per move, "started" saying whether that
// drag set the character running.
nlohmann::json playMoves(Platform::Engine& engine, const std::vector<std::string>& moves, float frameSeconds);

// Loads the first scene of a run and completes the load with one frame of no time. Returns 0, or 1
// after saying why it could not (an unknown name is told the scenes there are).
int startScene(Platform::Engine& engine, const std::string& scene);

// Runs the game without a window. Without moves: a fixed number of frames. With moves: each move
// when the character can run again, then until the level ends or 30 s of game time pass; prints
// one JSON summary on standard output. Returns the process exit code.
int runHeadless(Runtime& runtime, const HeadlessOptions& options);

} // namespace Tessaro::App
