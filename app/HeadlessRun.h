#pragma once

#include "app/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tessaro::App {

struct HeadlessOptions {
    std::string scene = "Empty";
    int frames = 60;
    float frameSeconds = 1.0f / 60.0f;
    // Drags such as "+X" or "-Z", waits such as "W0.5" and undos ("U"), each given as soon as the
    // character can start a run again.
    std::vector<std::string> moves;
    bool printSummary = false;
};

// A run replays a level's moves, never a stream: more moves, or a bigger moves file, is a mistake.
constexpr std::size_t MaxMoves = 10000;
constexpr std::size_t MaxMovesFileBytes = 1000000;

// The longest a run waits for the character to be able to run again, and after its last move for
// the level to end; also the longest wait move.
constexpr float MoveWaitLimitSeconds = 30.0f;

// The move that takes back the last drag that started a run, as the level's undo button does.
constexpr const char* UndoMove = "U";

// Parses "+X -Z W0.5 +X U" (blanks or commas between moves) onto the end of moves; a bad move, or
// more than MaxMoves in all, raises ArgumentException. A move is a drag (+X, -X, +Z, -Z), a wait:
// "W" and seconds of game time above 0 and at most MoveWaitLimitSeconds ("W0.5", "W2"), or an undo
// (UndoMove).
void parseMoves(const std::string& text, std::vector<std::string>& moves);
std::vector<std::string> parseMoves(const std::string& text);
// The text of a moves file; one that cannot be read or holds more than MaxMovesFileBytes raises
// ArgumentException naming the file.
std::string readMovesFile(const std::filesystem::path& file);

// The seconds of a wait move; nothing for a drag or what is not a move.
std::optional<float> waitSeconds(const std::string& move);

// Gives each move as soon as the character can start a run again, then runs until the level ends
// or MoveWaitLimitSeconds of game time pass, and then until the level-end dialog shows; one {"move", "started"} entry
// per move, "started" saying whether that drag set the character running (a wait: whether it was waited out in a level
// under way).
nlohmann::json playMoves(Platform::Engine& engine, const std::vector<std::string>& moves, float frameSeconds);

// The steps of playMoves, for callers that look at the game between moves (the solver): playMoves
// is waitForCharacter and playMove for each move, then runUntilLevelEnds.
//
// Runs frames until the character can start a run, the level is no longer under way or
// MoveWaitLimitSeconds pass: the moment the next move is given. Returns the frames it ran.
int waitForCharacter(Platform::Engine& engine, float frameSeconds);
// Gives one move at once (after waitForCharacter): a drag, then one frame; a wait's frames (its
// seconds in whole frames, at least one), ending early when the level does; or an undo, replayed
// at once (LevelReplay), which "started" when there was a drag to take back in a level under way.
// Returns "started"; a bad move raises ArgumentException.
bool playMove(Platform::Engine& engine, const std::string& move, float frameSeconds);
// Runs frames while the level is under way, at most frames of them.
void runUntilLevelEnds(Platform::Engine& engine, float frameSeconds, int frames);
// The longest a run waits after its level ended for the level-end dialog.
constexpr float LevelEndDialogWaitSeconds = 5.0f;
// After the level has ended in a scene with menus: runs frames until the level-end dialog has faded
// in (at most LevelEndDialogWaitSeconds), stopping before any scene loaded next replaces this one.
void runUntilLevelEndDialog(Platform::Engine& engine, float frameSeconds);
bool levelEndDialogShown();
// What the summary says of the screen: the names of the menus and dialogs faded in, and the name
// of the music track playing (null for none).
nlohmann::json panelsFadedIn();
nlohmann::json musicPlaying();
// Frames in MoveWaitLimitSeconds.
int moveWaitLimitFrames(float frameSeconds);
// The current level is under way and its last finish, if any, was saved: moves still count.
bool levelRunning();
// The game is in Play and the character could start a run now.
bool characterCanRun();

// Loads the first scene of a run and completes the load with one frame of no time. Returns 0, or 1
// after saying why it could not (an unknown name is told the scenes there are).
int startScene(Platform::Engine& engine, const std::string& scene);

// Runs the game without a window. Without moves: a fixed number of frames. With moves: each move
// when the character can run again, then until the level ends or 30 s of game time pass; prints
// one JSON summary on standard output. Returns the process exit code.
int runHeadless(Runtime& runtime, const HeadlessOptions& options);

} // namespace Tessaro::App
