#include "audio/soundfx/SoundFXProvider.h"

namespace Tessaro::Audio::SoundFX {

std::optional<SoundFXInformation> SoundFXProvider::getSound(SoundFXTypes type) {
    if (!providesSoundFX(type)) {
        return std::nullopt;
    }
    return sound;
}

bool SoundFXProvider::providesSoundFX(SoundFXTypes type) {
    return sound.type == type;
}

} // namespace Tessaro::Audio::SoundFX
