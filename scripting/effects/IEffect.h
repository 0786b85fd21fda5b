/*
 * The contract for playing; inherited virtually, so an effect with several interfaces has one
 * IEffect.
 */
#pragma once

namespace Tessaro::Effects {

class IEffect {
public:
    virtual ~IEffect() = default;
    virtual void play() = 0;
    // Seconds.
    virtual float getDuration() = 0;
};

} // namespace Tessaro::Effects
