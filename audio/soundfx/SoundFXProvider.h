/*
 * Declares the provider for a single fixed sound, the plain counterpart to RandomSoundFXProvider,
 * which chooses among several.
 */
#pragma once

#include "audio/soundfx/AbstractSoundFXProvider.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio::SoundFX {

class SoundFXProvider : public AbstractSoundFXProvider {
public:
    // Left unconfigured, it still has type UI and so answers UI requests.
    SoundFXInformation sound;

    static void describe(Platform::Serialization::TypeBuilder<SoundFXProvider>& type);

    std::optional<SoundFXInformation> getSound(SoundFXTypes type) override;
    bool providesSoundFX(SoundFXTypes type) override;
};

} // namespace Tessaro::Audio::SoundFX
