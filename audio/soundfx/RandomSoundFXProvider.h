#pragma once

#include "audio/soundfx/AbstractSoundFXProvider.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <vector>

namespace Tessaro::Audio::SoundFX {

// Picks one of its entries of the asked type at random on every call, so repeated sounds vary.
class RandomSoundFXProvider : public AbstractSoundFXProvider {
public:
    std::unique_ptr<std::vector<SoundFXInformation>> sounds;

    static void describe(Platform::Serialization::TypeBuilder<RandomSoundFXProvider>& type);

    // Created empty on first access when the scene left it out.
    std::vector<SoundFXInformation>& getSounds();
    // The entries of that type, in list order.
    std::vector<SoundFXInformation> getSounds(SoundFXTypes type);

    std::optional<SoundFXInformation> getSound(SoundFXTypes type) override;
    bool providesSoundFX(SoundFXTypes type) override;
};

} // namespace Tessaro::Audio::SoundFX
