/*
 * Mixes notes into a stereo buffer of fixed length, turning beats into frames by the tempo.
 */
#include "tools/synth/LoopTrack.h"

#include "tools/synth/Wave.h"

#include <cmath>

namespace Tessaro::Synth {

LoopTrack::LoopTrack(double beatsPerMinute, int beats)
    : secondsPerBeat_(60.0 / beatsPerMinute), frames_(std::lround(beats * secondsPerBeat_ * SampleRate)),
      samples_(static_cast<std::size_t>(frames_) * 2, 0.0f) {}

void LoopTrack::add(double beat, double length, float gain, float pan, const Voice& voice) {
    const long start = std::lround(beat * secondsPerBeat_ * SampleRate);
    const long count = std::lround(length * SampleRate);
    // Constant-power panning.
    const double angle = (pan + 1.0) * Pi / 4.0;
    const auto left = static_cast<float>(gain * std::cos(angle));
    const auto right = static_cast<float>(gain * std::sin(angle));
    for (long i = 0; i < count; ++i) {
        // Called once per frame in rising time, which voices with noise or filter state rely on.
        const float s = voice(static_cast<double>(i) / SampleRate);
        // In a 16-beat loop, a 4.6-beat note at beat 12 wraps its last 0.6 beat to the start. The
        // beat must not be negative, or the index would be.
        const long at = (start + i) % frames_;
        samples_[static_cast<std::size_t>(2 * at)] += s * left;
        samples_[static_cast<std::size_t>(2 * at + 1)] += s * right;
    }
}

} // namespace Tessaro::Synth
