// tessaro_synth: writes the game's sounds as 16-bit, 48 kHz WAV files.
//
//   tessaro_synth OUT_DIR [NAME...]   the named clips (every clip when none is named)
//   tessaro_synth --list              the names of every clip
//
// The output is the same on every run, so builds need not re-run it unless the tool changed.

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "tools/synth/ClipRecipes.h"
#include "tools/synth/Wave.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    using Tessaro::Synth::ClipRecipes;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const auto& recipe : ClipRecipes::all()) {
            std::cout << recipe.name << "\n";
        }
        return 0;
    }
    if (args.empty() || args[0].starts_with("-")) {
        std::cerr << "usage: tessaro_synth OUT_DIR [NAME...] | --list\n";
        return 2;
    }
    std::vector<const ClipRecipes::Recipe*> wanted;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const auto* recipe = ClipRecipes::find(args[i]);
        if (!recipe) {
            std::cerr << "tessaro_synth: no recipe for a clip named \"" << args[i] << "\"\n";
            return 2;
        }
        wanted.push_back(recipe);
    }
    if (wanted.empty()) {
        for (const auto& recipe : ClipRecipes::all()) {
            wanted.push_back(&recipe);
        }
    }
    try {
        const std::filesystem::path folder = args[0];
        std::filesystem::create_directories(folder);
        for (const auto* recipe : wanted) {
            Platform::AudioClip clip(recipe->name, recipe->channels, Tessaro::Synth::SampleRate,
                                     ClipRecipes::make(*recipe));
            Platform::WavFile::write16(folder / (recipe->name + ".wav"), clip);
        }
    } catch (const std::exception& error) {
        std::cerr << "tessaro_synth: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
