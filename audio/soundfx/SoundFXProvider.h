#pragma once

#include "audio/soundfx/AbstractSoundFXProvider.h"

namespace Tessaro::Audio::SoundFX {

class SoundFXProvider : public AbstractSoundFXProvider {
public:
    SoundFXInformation sound;

    std::optional<SoundFXInformation> getSound(SoundFXTypes type) override;
    bool providesSoundFX(SoundFXTypes type) override;
};

} // namespace Tessaro::Audio::SoundFX
