/*
 * Defines the kinds of sound effect and the conversions between them and their names.
 */
#pragma once

#include <string>
#include <string_view>

namespace Tessaro::Audio::SoundFX {

// The numbers are explicit, so reordering the lines leaves every value as it is.
enum class SoundFXTypes {
    UI = 0,
    Footstep = 1,
    Impact = 2,
    Collect = 3,
    Demolish = 4,
    Collision = 5,
    Event = 6,
    Spawn = 7,
    Explosion = 8
};

class SoundFXTypesExtension {
public:
    SoundFXTypesExtension() = delete;

    static std::string getName(SoundFXTypes type);
    // Exact, case-sensitive value names; anything else raises ArgumentException.
    static SoundFXTypes parse(std::string_view name);
};

} // namespace Tessaro::Audio::SoundFX
