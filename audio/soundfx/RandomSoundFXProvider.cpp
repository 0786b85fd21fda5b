/*
 * Holds a list of sounds and answers a request with a random one among those whose type matches.
 * Each match is equally likely in principle, so listing a sound twice doubles its share.
 */
#include "audio/soundfx/RandomSoundFXProvider.h"

#include "library/tools/CommonTools.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::Audio::SoundFX {

void RandomSoundFXProvider::describe(Platform::Serialization::TypeBuilder<RandomSoundFXProvider>& type) {
    type.field("sounds", &RandomSoundFXProvider::sounds);
}

std::vector<SoundFXInformation>& RandomSoundFXProvider::getSounds() {
    if (!sounds) {
        // Lets the other methods read the list without a null check; a missing list simply behaves
        // as one without matches.
        sounds = std::make_unique<std::vector<SoundFXInformation>>();
    }
    return *sounds;
}

std::vector<SoundFXInformation> RandomSoundFXProvider::getSounds(SoundFXTypes type) {
    std::vector<SoundFXInformation> found;
    for (const SoundFXInformation& sound : getSounds()) {
        if (sound.type == type) {
            found.push_back(sound);
        }
    }
    return found;
}

std::optional<SoundFXInformation> RandomSoundFXProvider::getSound(SoundFXTypes type) {
    const std::vector<SoundFXInformation> found = getSounds(type);
    // Must come before the index is computed: with no matches, size() - 1 would wrap around to a
    // huge value.
    if (found.empty()) {
        return std::nullopt;
    }
    // With three matches, a draw of 0.5 gives 1.5, cut down to index 1, and 0.99 gives 2.97, so
    // index 2.
    const double r = Varnel::Tools::CommonTools::random().nextDouble();
    // Clamped so a draw that rounds up to 1 still names the last entry.
    const auto index = std::min(static_cast<std::size_t>(r * static_cast<double>(found.size())), found.size() - 1);
    return found[index];
}

bool RandomSoundFXProvider::providesSoundFX(SoundFXTypes type) {
    const std::vector<SoundFXInformation>& all = getSounds();
    return std::any_of(all.begin(), all.end(), [type](const SoundFXInformation& s) { return s.type == type; });
}

} // namespace Tessaro::Audio::SoundFX
