/*
 * Holds the table of clips and turns an entry into finished samples. A caller takes a recipe from
 * the table, directly or by name, and hands it to make, which runs its renderer and masters the
 * result. The loop flag alone decides which mastering a clip gets.
 */
#include "tools/synth/ClipRecipes.h"

#include "tools/synth/Mastering.h"
#include "tools/synth/Music.h"
#include "tools/synth/SoundEffects.h"

namespace Tessaro::Synth {

namespace {
// Peaks: one-shots at about -1 dBFS, the music lower so effects stand out over it.
constexpr float EffectPeak = 0.89f;
constexpr float MusicPeak = 0.7f;
} // namespace

const std::vector<ClipRecipes::Recipe>& ClipRecipes::all() {
    // Built on the first call and unchanged after, so the pointers find hands out stay valid until
    // the program exits. The channel count must match how the renderer interleaves, because the
    // fade divides by it to find frames.
    static const std::vector<Recipe> recipes{
        {"footstep_stone", 1, false, &SoundEffects::footstepStone},
        {"footstep_wood", 1, false, &SoundEffects::footstepWood},
        {"bump", 1, false, &SoundEffects::bump},
        {"refused", 1, false, &SoundEffects::refused},
        {"coin", 1, false, &SoundEffects::coin},
        {"key", 1, false, &SoundEffects::key},
        {"door", 1, false, &SoundEffects::door},
        {"chest_open", 1, false, &SoundEffects::chestOpen},
        {"button_press", 1, false, &SoundEffects::buttonPress},
        {"button_release", 1, false, &SoundEffects::buttonRelease},
        {"cannon_shot", 1, false, &SoundEffects::cannonShot},
        {"dirt_throw", 1, false, &SoundEffects::dirtThrow},
        {"impact", 1, false, &SoundEffects::impact},
        {"dirt_splat", 1, false, &SoundEffects::dirtSplat},
        {"ammunition", 1, false, &SoundEffects::ammunition},
        {"explosion", 1, false, &SoundEffects::explosion},
        {"ui_click", 1, false, &SoundEffects::uiClick},
        {"revive", 1, false, &SoundEffects::revive},
        {"level_complete", 1, false, &SoundEffects::levelComplete},
        {"menu_theme", 2, true, &Music::menuTheme},
        {"level_theme", 2, true, &Music::levelTheme},
        {"world_theme", 2, true, &Music::worldTheme},
    };
    return recipes;
}

const ClipRecipes::Recipe* ClipRecipes::find(const std::string& name) {
    for (const Recipe& recipe : all()) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

std::vector<float> ClipRecipes::make(const Recipe& recipe) {
    std::vector<float> samples = recipe.render();
    if (recipe.loop) {
        // No fade here: it would dip the sound to silence at every repeat.
        Mastering::normalize(samples, MusicPeak);
    } else {
        // Fading comes first, so a peak inside a fade is already lowered when normalize measures,
        // and the result still reaches EffectPeak.
        Mastering::fadeEnds(samples, recipe.channels, 0.0005, 0.003);
        Mastering::normalize(samples, EffectPeak);
    }
    return samples;
}

} // namespace Tessaro::Synth
