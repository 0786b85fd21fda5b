#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// Decoded sound: interleaved float samples in [-1, 1], mono or stereo. Clips are immutable and
// shared (std::shared_ptr<const AudioClip>), so "the same clip" is the same object. Scene fields
// of that type need platform/audio/AudioCodecs.h where they are registered.
class AudioClip {
public:
    // Raises ArgumentException for a channel count other than 1 or 2, a rate that is not positive,
    // or a sample count that is not a whole number of frames.
    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    // Samples per channel.
    std::int64_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }
    const std::vector<float>& samples() const { return samples_; }
    float sample(std::int64_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::int64_t frames_;
    std::vector<float> samples_;
};

} // namespace Platform
