#include "app/ContentCommands.h"
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/Screenshot.h"
#include "app/WindowedRun.h"

#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace {

struct GlobalOptions {
    std::string logLevel = "info";
    std::string dataDir;
    std::string contentDir;
    std::optional<std::uint32_t> seed;
};

void addGlobalOptions(CLI::App& app, GlobalOptions& options) {
    app.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--data-dir", options.dataDir, "Folder for saves and settings");
    app.add_option("--content-dir", options.contentDir, "Folder with scenes/ and resources/");
    app.add_option("--seed", options.seed, "Seed of the shared random generators");
}

// For designers trying levels out of order; a data folder of their own keeps players' saves out of it.
void addOpenEveryLevel(CLI::App& app, bool& flag) {
    app.add_flag("--open-every-level", flag,
                 "Let every level start for this run, saving no opened gates (needs --data-dir or TESSARO_DATA_DIR)");
}

bool dataDirNamed(const GlobalOptions& options) {
    const char* fromEnvironment = std::getenv("TESSARO_DATA_DIR");
    return !options.dataDir.empty() || (fromEnvironment && *fromEnvironment);
}

void openEveryLevelIfAsked(Tessaro::App::Runtime& runtime, bool asked) {
    if (asked && runtime.saves) {
        runtime.saves->progress().openEveryGateForSession();
    }
}

// "640x360" into pixels; empty when it is not two positive numbers.
std::optional<glm::ivec2> parseSize(const std::string& text) {
    static const std::regex pattern("([0-9]{1,5})x([0-9]{1,5})");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    const glm::ivec2 size(std::stoi(match[1]), std::stoi(match[2]));
    if (size.x <= 0 || size.y <= 0) {
        return std::nullopt;
    }
    return size;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tessaro: a block-world puzzle platformer"};
    app.set_version_flag("--version", std::string("tessaro ") + TESSARO_VERSION);
    GlobalOptions global;
    addGlobalOptions(app, global);

    Tessaro::App::WindowedOptions windowed;
    app.add_option("--scene", windowed.scene, "Scene to start in (in a window)");
    bool openEveryLevel = false;
    addOpenEveryLevel(app, openEveryLevel);

    Tessaro::App::HeadlessOptions headless;
    bool headlessFlag = false;
    CLI::App* play = app.add_subcommand("play", "Play a scene");
    play->add_flag("--headless", headlessFlag, "Run without a window");
    play->add_option("--scene", headless.scene, "Scene to start in");
    play->add_option("--frames", headless.frames, "Frames to run (1/60 s each)")->check(CLI::NonNegativeNumber);
    std::string movesText;
    std::string movesFile;
    play->add_option("--moves", movesText, "Drags such as \"+X -Z +X\", each given when the character can run");
    play->add_option("--moves-file", movesFile, "A file of moves")->check(CLI::ExistingFile);
    addGlobalOptions(*play, global);
    addOpenEveryLevel(*play, openEveryLevel);

    std::vector<std::string> files;
    CLI::App* validate = app.add_subcommand("validate", "Check every scene and template (or the files named)");
    validate->add_option("files", files, "Scene or template files");
    addGlobalOptions(*validate, global);

    CLI::App* schema = app.add_subcommand("schema", "Print the JSON Schema of scene and template files");
    addGlobalOptions(*schema, global);

    Tessaro::App::ScreenshotOptions shot;
    std::string shotSize = "640x360";
    CLI::App* screenshot = app.add_subcommand("screenshot", "Run a scene headless and save its last frame as a PNG");
    screenshot->add_option("--scene", shot.scene, "Scene to start in");
    screenshot->add_option("--frames", shot.frames, "Frames to run (1/60 s each) before the picture")
        ->check(CLI::NonNegativeNumber);
    screenshot->add_option("--out", shot.out, "PNG file to write")->required();
    std::string shotMoves;
    screenshot->add_option("--moves", shotMoves, "Moves to play before the picture, such as \"+X +Z\"");
    screenshot->add_option("--size", shotSize, "Picture size in pixels, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) { return parseSize(text) ? std::string() : "expected WIDTHxHEIGHT, like 640x360"; },
            "WxH"));
    addGlobalOptions(*screenshot, global);
    addOpenEveryLevel(*screenshot, openEveryLevel);

    CLI11_PARSE(app, argc, argv);
    if (openEveryLevel && !dataDirNamed(global)) {
        Platform::Log::error("--open-every-level needs a data folder of your own (--data-dir or TESSARO_DATA_DIR); "
                             "it never opens the levels of the player's saves");
        return 2;
    }

    try {
        Platform::Log::setLevel(global.logLevel);
        const std::uint32_t seed = global.seed.value_or(1); // headless runs are repeatable by default
        Varnel::Tools::CommonTools::reseed(seed);
        Varnel::CollectionExtension::reseed(seed);

        Tessaro::App::RuntimeOptions options;
        options.contentDir = Tessaro::App::resolveContentDir(global.contentDir);
        if (validate->parsed() || schema->parsed()) {
            Tessaro::App::Runtime runtime(options);
            return validate->parsed() ? Tessaro::App::validateContent(runtime, files)
                                      : Tessaro::App::printSchema(runtime);
        }
        if (screenshot->parsed()) {
            shot.moves = Tessaro::App::parseMoves(shotMoves);
            shot.size = *parseSize(shotSize);
            options.dataDir = Tessaro::App::resolveDataDir(global.dataDir);
            Tessaro::App::Runtime runtime(options);
            openEveryLevelIfAsked(runtime, openEveryLevel);
            return Tessaro::App::runScreenshot(runtime.engine, shot);
        }
        if (play->parsed() && headlessFlag) {
            if (!movesFile.empty()) {
                std::ifstream in(movesFile);
                std::stringstream text;
                text << in.rdbuf();
                movesText += " " + text.str();
            }
            if (play->count("--moves") || !movesFile.empty()) {
                headless.moves = Tessaro::App::parseMoves(movesText);
                headless.printSummary = true;
            }
            options.dataDir = Tessaro::App::resolveDataDir(global.dataDir);
            Tessaro::App::Runtime runtime(options);
            openEveryLevelIfAsked(runtime, openEveryLevel);
            return Tessaro::App::runHeadless(runtime, headless);
        }
        if (play->parsed()) {
            windowed.scene = headless.scene;
        }
        options.dataDir = Tessaro::App::resolveDataDir(global.dataDir);
        windowed.openEveryLevel = openEveryLevel;
        return Tessaro::App::runWindowed(options, windowed);
    } catch (const Platform::Exception& error) {
        Platform::Log::error("{}: {}", error.kind(), error.what());
        return 1;
    } catch (const std::exception& error) {
        Platform::Log::error("{}", error.what());
        return 1;
    }
}
