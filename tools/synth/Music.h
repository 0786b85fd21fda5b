#pragma once

#include <vector>

namespace Tessaro::Synth {

// The three music loops, stereo, interleaved. Each is a whole number of bars rendered on a circle
// (LoopTrack), so playing it looped has no seam.
class Music {
public:
    // Calm: a slow pad, a bell arpeggio and a soft bass over A minor, F, C, G.
    static std::vector<float> menuTheme();
    // Lively: bass, a plucked arpeggio, a lead hook and light drums over C, A minor, F, G.
    static std::vector<float> levelTheme();
    // Calm but walking: a flute tune over a rocking bell pattern and a soft bass, a brushed hat
    // on the off-beats, over D, B minor, G, A.
    static std::vector<float> worldTheme();
};

} // namespace Tessaro::Synth
