#pragma once

#include "platform/EngineSystem.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {

// The audio model: every voice that plays, on which source, where in its clip and at which gain.
// It advances with the frame's unscaled time (sound runs in real time, whatever the time scale),
// after the per-frame hooks, and tells its backend each change. A voice started during a frame
// begins to advance with the next one. Without a backend it uses a NullAudioBackend.
//
// Assets live in one folder of the content (audio/): the clips (<name>.wav) and the mixer
// (Mixer.json; without that file the mixer has a lone master group).
//
// Bad input: a NaN volume, decibel level or time raises ArgumentException, and so does an unknown
// clip or mixer group (an unknown exposed parameter only answers false). Values out of range are
// clamped: volumes to 0 to 1, decibels to the mixer's range, times into the clip, and a one-shot's
// NaN or negative scale to silence. A bad Mixer.json or .wav raises FormatException naming the file.
class AudioSystem final : public EngineSystem {
public:
    AudioSystem(std::shared_ptr<const ContentSource> content, const std::string& folder,
                std::unique_ptr<AudioBackend> backend = nullptr);
    // On a plain folder that holds the clips and the mixer (tools and tests).
    explicit AudioSystem(const std::filesystem::path& folder, std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioSystem() override;

    // The audio system of the current engine, or nullptr.
    static AudioSystem* find();

    AudioClipLibrary& clips() { return clips_; }
    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    // Playing voices take the new mixer's gains from the next frame on.
    void setMixer(std::shared_ptr<AudioMixer> mixer);
    AudioBackend& backend() { return *backend_; }
    // The voices that play now go on in the new backend, from where they are.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    // Oldest first.
    std::vector<AudioVoice> voices() const;
    std::size_t voiceCount() const { return playing_.size(); }
    const AudioVoice* findVoice(VoiceId id) const;
    std::vector<VoiceId> voicesOf(const AudioSource& source) const;
    // The gain a voice of the source plays at: volumeScale × the source's volume × its group's gain.
    float gainOf(const AudioSource& source, float volumeScale) const;

    // The sources' side. Starting without a clip starts nothing and returns 0.
    VoiceId startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop,
                       bool oneShot, double frame, bool paused = false);
    void stopVoice(VoiceId id);
    void stopVoicesOf(const AudioSource& source);
    void pauseVoice(VoiceId id, bool paused);
    void setVoiceLoop(VoiceId id, bool loop);
    void seekVoice(VoiceId id, double frame);

    void advanceAnimation(float deltaTime) override;
    // Moves every playing voice on by the seconds; ends the ones past their clip.
    void advance(double seconds);

private:
    struct Playing {
        AudioVoice voice;
        std::uint64_t startedInFrame = 0;
    };
    Playing* findPlaying(VoiceId id);
    void refreshGain(AudioVoice& voice, const AudioSource& source);

    AudioClipLibrary clips_;
    std::shared_ptr<AudioMixer> mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Playing> playing_;
    VoiceId nextVoice_ = 1;
};

} // namespace Platform
