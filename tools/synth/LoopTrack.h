#pragma once

#include <functional>
#include <vector>

namespace Tessaro::Synth {

// A stereo loop rendered on a circle: a note that rings past the end of the loop carries on at
// its start. Every note starts and ends on silence, so the sum is continuous everywhere,
// the seam included, and the loop point never clicks.
class LoopTrack {
public:
    // A note's sound at t seconds after its start (0 from its length on).
    using Voice = std::function<float(double t)>;

    LoopTrack(double beatsPerMinute, int beats);

    double secondsPerBeat() const { return secondsPerBeat_; }
    long frames() const { return frames_; }
    // Adds the voice from the beat on, for length seconds, panned from -1 (left) to 1 (right).
    void add(double beat, double length, float gain, float pan, const Voice& voice);
    // Interleaved left, right.
    const std::vector<float>& samples() const { return samples_; }
    std::vector<float> take() { return std::move(samples_); }

private:
    double secondsPerBeat_;
    long frames_;
    std::vector<float> samples_;
};

} // namespace Tessaro::Synth
