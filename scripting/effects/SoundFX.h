#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/Describe.h"

#include <memory>
#include <utility>

namespace Tessaro::Effects {

// A clip with its volume, embedded in level elements that play it on a source of their choice.
class SoundFX {
public:
    std::shared_ptr<const Platform::AudioClip> clip;
    float volumeScale = 1.0f;

    static void describe(Platform::Serialization::TypeBuilder<SoundFX>& type);

    SoundFX() = default;
    SoundFX(std::shared_ptr<const Platform::AudioClip> clip, float volumeScale)
        : clip(std::move(clip)), volumeScale(volumeScale) {}

    const std::shared_ptr<const Platform::AudioClip>& Clip() const { return clip; }
    void setClip(std::shared_ptr<const Platform::AudioClip> value) { clip = std::move(value); }
    float VolumeScale() const { return volumeScale; }
    void setVolumeScale(float value) { volumeScale = value; }

    void play(Platform::AudioSource& source) const { source.playOneShot(clip, volumeScale); }
};

} // namespace Tessaro::Effects
