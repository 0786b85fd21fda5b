#include "app/HeadlessRun.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <iostream>
#include <optional>

namespace {

struct GlobalOptions {
    std::string logLevel = "info";
    std::string dataDir;
    std::optional<std::uint32_t> seed;
};

void addGlobalOptions(CLI::App& app, GlobalOptions& options) {
    app.add_option("--log-level", options.logLevel, "trace, debug, info, warn, error or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
    app.add_option("--data-dir", options.dataDir, "Folder for saves and settings");
    app.add_option("--seed", options.seed, "Seed of the shared random generators");
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tessaro: a block-world puzzle platformer"};
    app.set_version_flag("--version", std::string("tessaro ") + TESSARO_VERSION);
    GlobalOptions global;
    addGlobalOptions(app, global);

    Tessaro::App::HeadlessOptions headless;
    bool headlessFlag = false;
    CLI::App* play = app.add_subcommand("play", "Play a scene");
    play->add_flag("--headless", headlessFlag, "Run without a window");
    play->add_option("--scene", headless.scene, "Scene to start in");
    play->add_option("--frames", headless.frames, "Frames to run (1/60 s each)")->check(CLI::NonNegativeNumber);
    addGlobalOptions(*play, global);

    CLI11_PARSE(app, argc, argv);

    try {
        Platform::Log::setLevel(global.logLevel);
        std::uint32_t seed = global.seed.value_or(1); // headless runs are repeatable by default
        Varnel::Tools::CommonTools::reseed(seed);

        if (play->parsed() && headlessFlag) {
            return Tessaro::App::runHeadless(headless);
        }
        Platform::Log::error("This build cannot open a window yet; run it with: tessaro play --headless");
        return 2;
    } catch (const Platform::Exception& error) {
        Platform::Log::error("{}: {}", error.kind(), error.what());
        return 1;
    } catch (const std::exception& error) {
        Platform::Log::error("{}", error.what());
        return 1;
    }
}
