/*
 * Offers one configured sound, and only when the requested type equals the sound's own. getSound
 * repeats the providesSoundFX test, so calling it directly with another type gives nullopt.
 */
#include "audio/soundfx/SoundFXProvider.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Audio::SoundFX {

void SoundFXProvider::describe(Platform::Serialization::TypeBuilder<SoundFXProvider>& type) {
    type.field("sound", &SoundFXProvider::sound);
}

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
