#pragma once

#include "audio/soundfx/SoundFXInformation.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <optional>

namespace Tessaro::Audio::SoundFX {

// Answers a sound-effect player (or the character asking its ground) with a sound of a type.
class AbstractSoundFXProvider : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<AbstractSoundFXProvider>& type);

    virtual std::optional<SoundFXInformation> getSound(SoundFXTypes type) = 0;
    virtual bool providesSoundFX(SoundFXTypes type) = 0;
};

} // namespace Tessaro::Audio::SoundFX
