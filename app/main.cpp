/*
 * Turns the command line into one run of the game or of its tools, and into an exit code. Options
 * are written into local structs as they are parsed, with validators refusing bad text; what
 * depends on several options together is checked right after, still as a usage error. Then the log
 * level and random seeds are set, the content is opened where needed, and the command given gets
 * its run and returns its result. With no command, or with play without --headless, the game opens
 * in a window.
 */
#include "app/ContentCommands.h"
#include "app/HeadlessRun.h"
#include "app/HintCommand.h"
#include "app/Runtime.h"
#include "app/Screenshot.h"
#include "app/SettingsCommand.h"
#include "app/Solver.h"
#include "app/WindowedRun.h"

#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"

#include <CLI/CLI.hpp>
// Where main is defined: on phones SDL's own entry point calls it through this header.
#include <SDL_main.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <regex>
#include <thread>

// Exit codes: 0 success; 1 the run failed (a broken file, a missing scene, a folder that cannot be
// used), said in the log; 2 a usage error (an unknown option, a bad value, a bad move), said in one
// line on standard error, and a window asked for where there is no display. The parser's own codes
// never reach the shell.

namespace {

// An empty name is a slip: for a folder it would quietly stand for the default one.
CLI::Validator notEmpty(const std::string& what) {
    // CLI11 takes an empty string from a validator as acceptance, and any other text as the error
    // to show.
    return CLI::Validator([=](std::string& text) { return text.empty() ? what + " cannot be empty" : std::string(); },
                          "");
}
const CLI::Validator folderName = notEmpty("a folder name");

// A whole number from low to high; otherwise says what the value must be, in words for a person.
CLI::Validator wholeNumber(const std::string& what, long long low, long long high) {
    // what, low and high are captured by value, since the validator is kept and called long after
    // this function has returned.
    return CLI::Validator(
        [=](std::string& text) {
            long long value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // All the text must be used up: "12x" gives 12 but stops at the x, so it is refused.
            // Empty text and numbers too large for long long come back as errors from from_chars.
            if (error == std::errc() && stop == end && value >= low && value <= high) {
                return std::string();
            }
            return what + " is a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                   " (got \"" + text + "\")";
        },
        "N");
}

// Shared by the top level and every subcommand. The seed is optional so that a given 0 differs
// from none given.
struct GlobalOptions {
    std::string logLevel = "info";
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint32_t> seed;
};

// Called for the app and again for each subcommand with the same struct, so these options work on
// either side of the command's name.
void addGlobalOptions(CLI::App& app, GlobalOptions& options) {
    app.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--data-dir", options.dataDir, "Folder for saves and settings")->check(folderName);
    app.add_option("--content-dir", options.contentDir, "Folder with scenes/ and resources/")->check(folderName);
    // The range is that of the 32-bit field, so a number that would not fit is refused with a
    // readable message instead of failing in the conversion.
    app.add_option("--seed", options.seed, "Seed of the shared random generators")
        ->check(wholeNumber("a seed", 0, std::numeric_limits<std::uint32_t>::max()));
}

const CLI::Validator frameCount = wholeNumber("a frame count", 0, std::numeric_limits<int>::max());

// For designers trying levels out of order; a data folder of their own keeps players' saves out of it.
void addOpenEveryLevel(CLI::App& app, bool& flag) {
    app.add_flag("--open-every-level", flag,
                 "Let every level start for this run, saving no opened gates (needs --data-dir or TESSARO_DATA_DIR)");
}

// Call it before the scene starts, so that the gates are already open when the run asks them. A
// runtime without saves is left as it is.
void openEveryLevelIfAsked(Tessaro::App::Runtime& runtime, bool asked) {
    if (asked && runtime.saves) {
        runtime.saves->progress().openEveryGateForSession();
    }
}

// "640x360" into pixels; empty when it is not two numbers from 1 to the largest side a picture has.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    // At most five digits a side keeps std::stoi far from overflow; the largest it can meet is
    // 99999.
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    const glm::ivec2 size(std::stoi(match[1]), std::stoi(match[2]));
    // The pattern lets 0 and sides that are too large through, so "0x360" matches and is refused
    // here.
    const auto fits = [](int side) { return side >= 1 && side <= Tessaro::App::MaxScreenshotSide; };
    if (!fits(size.x) || !fits(size.y)) {
        return std::nullopt;
    }
    return size;
}

// The moves of one option onto the end of moves; a bad move or too many is a usage error.
void addMoves(const char* option, const std::string& text, std::vector<std::string>& moves) {
    // parseMoves throws the platform's own exception. As a ValidationError it reaches main's parse
    // handler and ends with code 2, where the general handler would give 1.
    try {
        Tessaro::App::parseMoves(text, moves);
    } catch (const Platform::ArgumentException& error) {
        throw CLI::ValidationError(option, error.what());
    }
}

// Reads the file's text without parsing it; addMoves does that next. A file that readMovesFile
// refuses is reported under its option as a usage error.
std::string movesFileText(const std::string& file) {
    try {
        return Tessaro::App::readMovesFile(file);
    } catch (const Platform::ArgumentException& error) {
        throw CLI::ValidationError("--moves-file", error.what());
    }
}

// Help and version end the program well; anything else the parser refuses is a usage error.
int exitForParseError(CLI::App& app, const CLI::ParseError& error) {
    // CLI11 raises help and version as parse errors with the success code; app.exit prints their
    // text and returns 0.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        return app.exit(error);
    }
    std::cerr << error.what() << " (see --help)" << std::endl;
    return 2;
}

} // namespace

// The options are bound by reference to the locals declared beside them. Those locals hold the
// defaults until app.parse fills them, so they must stay alive, and keep their place, up to that
// call.
int main(int argc, char* argv[]) {
    CLI::App app{"Tessaro: a block-world puzzle platformer"};
    app.set_version_flag("--version", std::string("tessaro ") + TESSARO_VERSION);
    GlobalOptions global;
    addGlobalOptions(app, global);

    Tessaro::App::WindowedOptions windowed;
    app.add_option("--scene", windowed.scene, "Scene to start in (in a window)");
    // One flag for all the commands that offer it, so the check for a data folder further down is
    // written once.
    bool openEveryLevel = false;
    addOpenEveryLevel(app, openEveryLevel);

    Tessaro::App::HeadlessOptions headless;
    bool headlessFlag = false;
    CLI::App* play = app.add_subcommand("play", "Play a scene");
    play->add_flag("--headless", headlessFlag, "Run without a window");
    // Bound to the headless options even when play opens a window; the scene is copied over at the
    // end of main.
    play->add_option("--scene", headless.scene, "Scene to start in");
    play->add_option("--frames", headless.frames, "Frames to run (1/60 s each)")->check(frameCount);
    std::string movesText;
    std::string movesFile;
    play->add_option(
        "--moves", movesText,
        "Drags such as \"+X -Z +X\", waits such as \"W0.5\" and U (undo the last drag), each given when the "
        "character can run");
    // CLI11 checks here that the file exists; what it holds is read only after the whole command
    // line has parsed.
    play->add_option("--moves-file", movesFile, "A file of moves")->check(CLI::ExistingFile);
    addGlobalOptions(*play, global);
    addOpenEveryLevel(*play, openEveryLevel);

    std::vector<std::string> files;
    CLI::App* validate = app.add_subcommand("validate", "Check every scene and template (or the files named)");
    validate->add_option("files", files, "Scene or template files")->check(notEmpty("a file name"));
    addGlobalOptions(*validate, global);

    CLI::App* schema = app.add_subcommand("schema", "Print the JSON Schema of scene and template files");
    addGlobalOptions(*schema, global);

    Tessaro::App::ScreenshotOptions shot;
    std::string shotSize = "640x360";
    CLI::App* screenshot = app.add_subcommand("screenshot", "Run a scene headless and save its last frame as a PNG");
    screenshot->add_option("--scene", shot.scene, "Scene to start in");
    screenshot->add_option("--frames", shot.frames, "Frames to run (1/60 s each) before the picture")
        ->check(frameCount);
    screenshot->add_option("--out", shot.out, "PNG file to write")->required();
    std::string shotMoves;
    screenshot->add_option("--moves", shotMoves, "Moves to play before the picture, such as \"+X +Z\"");
    // Kept as text and checked by parseSize, which runs again after parsing to give the numbers.
    screenshot->add_option("--size", shotSize, "Picture size in pixels, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) {
                return parseSize(text) ? std::string()
                                       : "expected WIDTHxHEIGHT, each side 1 to " +
                                             std::to_string(Tessaro::App::MaxScreenshotSide) +
                                             " pixels, like 640x360 (got \"" + text + "\")";
            },
            "WxH"));
    addGlobalOptions(*screenshot, global);
    addOpenEveryLevel(*screenshot, openEveryLevel);

    Tessaro::App::SettingsOptions settingsRun;
    std::vector<std::string> settingChanges;
    CLI::App* settingsCommand =
        app.add_subcommand("settings", "Show the game's settings as a start-up applies them, or change them");
    // The check parses each change only to find errors and throws the result away; the changes
    // themselves are made after parsing.
    settingsCommand->add_option("--set", settingChanges, "KEY=VALUE, such as music_volume_key=-20 (decibels)")
        ->check(CLI::Validator(
            [](std::string& text) {
                try {
                    Tessaro::App::parseSettingChange(text);
                    return std::string();
                } catch (const Platform::ArgumentException& error) {
                    return std::string(error.what());
                }
            },
            "KEY=VALUE"));
    settingsCommand->add_flag("--reset", settingsRun.reset, "Set every setting back to its default first");
    addGlobalOptions(*settingsCommand, global);

    Tessaro::App::SolveOptions solveRun;
    CLI::App* solveCommand =
        app.add_subcommand("solve", "Find the shortest moves that complete a level, playing it headless");
    solveCommand->add_option("--scene", solveRun.setup.scene, "Level to solve")->required()->check(notEmpty("a scene"));
    std::string solveAfter;
    solveCommand->add_option("--after", solveAfter,
                             "Moves played first, such as \"+X +Z\": search on from where they lead (the solution "
                             "is what follows them)");
    solveCommand->add_flag("--dead-ends", solveRun.findDeadEnds,
                           "Try every state, past the first solution, and count those from which nothing completes "
                           "the level");
    solveCommand->add_option("--max-moves", solveRun.maxMoves, "Longest solution to look for (default 50)")
        ->check(wholeNumber("a move count", 1, static_cast<long long>(Tessaro::App::MaxMoves)));
    // Timed levels are watched for a while after every move, so a few processes by default keep a
    // level's proof within seconds; more than four rarely helps on a shared machine.
    solveRun.jobs = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    // hardware_concurrency may return 0 when the count is unknown, which the clamp above turns
    // into 1; 16 cores give 4. The option itself may go beyond that default, up to 64.
    solveCommand->add_option("--jobs", solveRun.jobs, "Processes playing at once (default: up to 4, one per core)")
        ->check(wholeNumber("a job count", 1, 64));
    std::string hintsOut;
    solveCommand->add_option("--hints-out", hintsOut,
                             "Write the level's hint table to this file (searches every state, as --dead-ends)");
    addGlobalOptions(*solveCommand, global);
    addOpenEveryLevel(*solveCommand, openEveryLevel);

    Tessaro::App::HintOptions hintRun;
    CLI::App* hintCommand =
        app.add_subcommand("hint", "Play moves headless, then say what the level's hint table gives from there");
    hintCommand->add_option("--scene", hintRun.scene, "Level to ask")->required()->check(notEmpty("a scene"));
    std::string hintMoves;
    hintCommand->add_option("--moves", hintMoves, "Moves played first, such as \"+X +Z\"");
    addGlobalOptions(*hintCommand, global);
    addOpenEveryLevel(*hintCommand, openEveryLevel);

    // Everything in this block reports a usage error by throwing a ParseError, so a bad
    // combination ends like a bad option: one line and code 2, before any content is opened.
    try {
        app.parse(argc, argv);
        for (const std::string& change : settingChanges) {
            settingsRun.changes.push_back(Tessaro::App::parseSettingChange(change));
        }
        if (screenshot->parsed()) {
            addMoves("--moves", shotMoves, shot.moves);
            // The optional holds a value here: a size given on the command line has passed the
            // same parseSize in its check, and otherwise the default text is read.
            shot.size = *parseSize(shotSize);
        }
        if (solveCommand->parsed()) {
            addMoves("--after", solveAfter, solveRun.after);
            // Checked once --after has been parsed, since it is the list of moves, not the
            // option's text, that must be empty.
            if (!hintsOut.empty() && !solveRun.after.empty()) {
                throw CLI::ValidationError("--hints-out", "a hint table is made from the level's start, not --after");
            }
            solveRun.hintsOut = hintsOut;
            // A hint table needs every state searched, so asking for one turns the full search on
            // even without --dead-ends.
            solveRun.findDeadEnds = solveRun.findDeadEnds || !hintsOut.empty();
        }
        if (hintCommand->parsed()) {
            addMoves("--moves", hintMoves, hintRun.moves);
        }
        // The two sources make one list, with the moves of --moves first whatever their order on
        // the command line. count asks whether the option was given, not whether its text is
        // empty.
        if (play->parsed() && headlessFlag && (play->count("--moves") || !movesFile.empty())) {
            addMoves("--moves", movesText, headless.moves);
            if (!movesFile.empty()) {
                addMoves("--moves-file", movesFileText(movesFile), headless.moves);
            }
            headless.printSummary = true;
        }
    } catch (const CLI::ParseError& error) {
        return exitForParseError(app, error);
    }
    // Stands before any runtime is made, so a refused run has opened no saves.
    if (openEveryLevel && Tessaro::App::namedDataDir(global.dataDir).empty()) {
        std::cerr << "--open-every-level needs a data folder of your own (--data-dir or TESSARO_DATA_DIR); "
                     "it never opens the levels of the player's saves"
                  << std::endl;
        return 2;
    }

    try {
        // Comes first in the run, so that messages from opening the content already follow the
        // level asked for.
        Platform::Log::setLevel(global.logLevel);
        const std::uint32_t seed = global.seed.value_or(1); // headless runs are repeatable by default
        // Both generators are seeded before any runtime exists, so whatever is drawn while one is
        // built or a scene starts repeats with the same seed.
        Varnel::Tools::CommonTools::reseed(seed);
        Varnel::CollectionExtension::reseed(seed);

        Tessaro::App::RuntimeOptions options;
        options.contentDir = Tessaro::App::resolveContentDir(global.contentDir);
        std::shared_ptr<const Platform::ContentSource> content;
        // The schema command leaves content null, so it does not need a content folder that can be
        // opened.
        if (!schema->parsed()) {
            content = Tessaro::App::openContentDir(options.contentDir);
        }
        // These two return before the data folder is resolved, so options.dataDir is still empty
        // for their runtime and no folder is prepared.
        if (validate->parsed() || schema->parsed()) {
            Tessaro::App::Runtime runtime(options, content);
            return validate->parsed() ? Tessaro::App::validateContent(runtime, files)
                                      : Tessaro::App::printSchema(runtime);
        }
        if (solveCommand->parsed()) {
            // The saves are only read (every run plays on a copy), so the folder is neither made nor probed.
            solveRun.setup.contentDir = options.contentDir;
            // No runtime is made here for solving, so the flag and the seed travel in the setup
            // for each run to apply itself.
            solveRun.setup.openEveryLevel = openEveryLevel;
            solveRun.setup.seed = seed;
            solveRun.dataDir = Tessaro::App::resolveDataDir(global.dataDir);
            return Tessaro::App::runSolve(solveRun);
        }
        // Said once, before anything runs, rather than when the first save is written.
        options.dataDir = Tessaro::App::resolveDataDir(global.dataDir);
        Tessaro::App::prepareDataDir(options.dataDir);
        if (screenshot->parsed()) {
            Tessaro::App::Runtime runtime(options, content);
            openEveryLevelIfAsked(runtime, openEveryLevel);
            return Tessaro::App::runScreenshot(runtime.engine, shot);
        }
        if (hintCommand->parsed()) {
            Tessaro::App::Runtime runtime(options, content);
            openEveryLevelIfAsked(runtime, openEveryLevel);
            return Tessaro::App::runHint(runtime, hintRun);
        }
        if (settingsCommand->parsed()) {
            Tessaro::App::Runtime runtime(options, content);
            return Tessaro::App::runSettings(runtime, settingsRun);
        }
        if (play->parsed() && headlessFlag) {
            Tessaro::App::Runtime runtime(options, content);
            openEveryLevelIfAsked(runtime, openEveryLevel);
            return Tessaro::App::runHeadless(runtime, headless);
        }
        // Without a subcommand, the top-level --scene is already in windowed; for play in a window
        // the scene comes from play's own option.
        if (play->parsed()) {
            windowed.scene = headless.scene;
        }
        windowed.openEveryLevel = openEveryLevel;
        return Tessaro::App::runWindowed(options, windowed);
    } catch (const std::exception& error) {
        // Whatever a run throws ends here with code 1. A window that cannot open is no exception:
        // runWindowed returns 2 for it.
        Platform::Log::error("{}", error.what());
        return 1;
    }
}
