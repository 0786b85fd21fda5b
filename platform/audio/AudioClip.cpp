/*
 * Checks decoded samples on construction and works out the frame count, so a clip that exists has
 * one or two channels, a positive rate and whole frames.
 */
#include "platform/audio/AudioClip.h"

#include "platform/Errors.h"

namespace Platform {

AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), samples_(std::move(samples)) {
    // Must come first, since the checks and the division below divide by the channel count.
    if (channels_ != 1 && channels_ != 2) {
        throw ArgumentException("audio clip " + name_ + ": " + std::to_string(channels_) +
                                " channels (only mono and stereo play)");
    }
    if (sampleRate_ <= 0) {
        throw ArgumentException("audio clip " + name_ + ": sample rate must be positive, got " +
                                std::to_string(sampleRate_));
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw ArgumentException("audio clip " + name_ + ": " + std::to_string(samples_.size()) +
                                " samples are not whole frames of " + std::to_string(channels_) + " channels");
    }
    // Six stereo samples make 3 frames; five were refused above.
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

} // namespace Platform
