#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/EngineTest.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace AudioTesting {

inline const std::filesystem::path ShippedAudio = std::filesystem::path(TESSARO_CONTENT_DIR) / "audio";

// A clip made in code: a constant level (so gains read straight off the output), or a ramp of
// its own frame numbers (so positions do).
inline Platform::AudioClip constantClip(const std::string& name, double seconds, float level = 0.5f, int rate = 48000,
                                        int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    return Platform::AudioClip(name, channels, rate, std::vector<float>(frames * channels, level));
}
inline Platform::AudioClip rampClip(const std::string& name, int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(i)] = static_cast<float>(i) / frames;
    }
    return Platform::AudioClip(name, 1, 48000, std::move(samples));
}

// An engine with an audio system on the shipped mixer (Master, Music, SoundFX) and a null backend.
class AudioTest : public TestSupport::EngineTest {
protected:
    Platform::AudioSystem& audio = engine.addSystem<Platform::AudioSystem>(ShippedAudio);

    Platform::NullAudioBackend& record() { return static_cast<Platform::NullAudioBackend&>(audio.backend()); }
    std::shared_ptr<const Platform::AudioClip> clip(const std::string& name, double seconds) {
        return audio.clips().add(constantClip(name, seconds));
    }
    Platform::AudioSource& source(const std::string& name = "speaker", const std::string& group = "SoundFX") {
        auto& added = object(name).addComponent<Platform::AudioSource>();
        added.setMixerGroup(group);
        return added;
    }
};

} // namespace AudioTesting
