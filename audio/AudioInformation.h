#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Audio {

// One playable entry as the scene editor sets it up: a clip with its volume, a delay before it
// starts and a priority that players use to choose between entries.
class AudioInformation {
public:
    std::shared_ptr<const Platform::AudioClip> clip;
    float volumeScale = 1.0f;
    float delay = 0.0f; // seconds
    float priority = 0.0f;

    static void describe(Platform::Serialization::TypeBuilder<AudioInformation>& type);

    AudioInformation() = default;
    AudioInformation(std::shared_ptr<const Platform::AudioClip> clip, float volumeScale, float delay, float priority)
        : clip(std::move(clip)), volumeScale(volumeScale), delay(delay), priority(priority) {}
    virtual ~AudioInformation() = default;

    const std::shared_ptr<const Platform::AudioClip>& getClip() const { return clip; }
    float getVolumeScale() const { return volumeScale; }
    float getDelay() const { return delay; }
    float getPriority() const { return priority; }
    // Seconds; an entry without a clip takes no time.
    float clipLength() const { return clip ? clip->length() : 0.0f; }
};

} // namespace Tessaro::Audio
