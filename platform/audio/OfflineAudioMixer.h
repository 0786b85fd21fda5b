#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

// Mixes voices into interleaved float frames: the mixing the device output uses, and what tests and
// tools render offline. It keeps its own copy of every voice and its own time (the frames it has
// mixed), so a voice the model calls finished still plays out here; only stops cut it short.
//
// Each voice is its clip times its gain, summed; mono clips go to both channels at full gain,
// stereo clips fold to mono by averaging; a clip at another rate is resampled linearly. Stops,
// pauses and gain changes fade over RampSeconds so they never click. The sum is clamped to [-1, 1].
class OfflineAudioMixer final : public AudioBackend {
public:
    static constexpr float RampSeconds = 0.005f;

    // Raises ArgumentException unless channels is 1 or 2 and the rate is positive.
    explicit OfflineAudioMixer(int sampleRate = 48000, int channels = 2);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    std::size_t voiceCount() const { return voices_.size(); }

    // Overwrites out (frames × channels floats) with the next frames of the mix.
    void mix(float* out, int frames);
    std::vector<float> render(int frames);

    void startVoice(const AudioVoice& voice) override;
    void endVoice(VoiceId voice, VoiceEnd why) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void setVoiceGain(VoiceId voice, float gain) override;
    void setVoiceLoop(VoiceId voice, bool loop) override;
    void seekVoice(VoiceId voice, double frame) override;

private:
    enum class State { Playing, Pausing, Paused, Stopping };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double frame = 0; // in clip frames
        double step = 1;  // clip frames per output frame
        float gain = 0;
        float target = 0;
        float rampStep = 0;
        float resumeGain = 0; // the gain to return to after a pause
        bool loop = false;
        State state = State::Playing;
    };

    Voice* find(VoiceId id);
    void rampTo(Voice& voice, float target);
    // Adds the voice into out; false once it is over.
    bool mixVoice(Voice& voice, float* out, int frames);
    // The straight run: no resampling and no fade.
    int mixPlain(Voice& voice, float* out, int frames);
    // Resampling at a steady gain, while the next clip frame is inside the clip.
    int mixInterpolated(Voice& voice, float* out, int frames);
    // One frame at a time, with interpolation and the fade; stops at the end of the clip or of the
    // fade (when the plain run can take over again). Returns the frames mixed, or -1 when over.
    int mixStepped(Voice& voice, float* out, int frames);

    int sampleRate_;
    int channels_;
    float rampFrames_;
    std::vector<Voice> voices_;
};

} // namespace Platform
