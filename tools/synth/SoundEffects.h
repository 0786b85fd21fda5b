#pragma once

#include <vector>

namespace Tessaro::Synth {

// The one-shots, mono, each a few recipes of oscillators, noise, filters and envelopes. Each
// returns raw samples; the caller masters them.
class SoundEffects {
public:
    static std::vector<float> footstepStone();
    static std::vector<float> footstepWood();
    static std::vector<float> bump();
    static std::vector<float> refused();
    static std::vector<float> coin();
    static std::vector<float> key();
    static std::vector<float> door();
    static std::vector<float> chestOpen();
    static std::vector<float> buttonPress();
    static std::vector<float> buttonRelease();
    static std::vector<float> cannonShot();
    static std::vector<float> dirtThrow();
    static std::vector<float> impact();
    static std::vector<float> dirtSplat();
    static std::vector<float> ammunition();
    static std::vector<float> explosion();
    static std::vector<float> uiClick();
    static std::vector<float> revive();
    static std::vector<float> levelComplete();
};

} // namespace Tessaro::Synth
