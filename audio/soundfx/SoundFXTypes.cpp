/*
 * Converts sound types to and from their names through one shared table, so both directions agree
 * on the spelling. Each lookup is a linear scan over the table's nine entries.
 */
#include "audio/soundfx/SoundFXTypes.h"

#include "library/tools/CommonTools.h"

#include <array>
#include <utility>

namespace Tessaro::Audio::SoundFX {

namespace {
// The array size is written out, so adding a type means raising the 9 along with adding the entry.
constexpr std::array<std::pair<SoundFXTypes, std::string_view>, 9> Names{{
    {SoundFXTypes::UI, "UI"},
    {SoundFXTypes::Footstep, "Footstep"},
    {SoundFXTypes::Impact, "Impact"},
    {SoundFXTypes::Collect, "Collect"},
    {SoundFXTypes::Demolish, "Demolish"},
    {SoundFXTypes::Collision, "Collision"},
    {SoundFXTypes::Event, "Event"},
    {SoundFXTypes::Spawn, "Spawn"},
    {SoundFXTypes::Explosion, "Explosion"},
}};
} // namespace

std::string SoundFXTypesExtension::getName(SoundFXTypes type) {
    for (const auto& [value, name] : Names) {
        if (value == type) {
            return std::string(name);
        }
    }
    // A value without a table entry becomes its number, so 12 gives "12", which parse does not
    // accept.
    return std::to_string(static_cast<int>(type));
}

SoundFXTypes SoundFXTypesExtension::parse(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
        "SoundFXTypesExtension", "no sound effect type named '" + std::string(name) + "'");
}

} // namespace Tessaro::Audio::SoundFX
