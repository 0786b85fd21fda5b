/*
 * Converts music types to and from their names through one shared table, and gives the single
 * fallback step that MusicPlayer repeats while no provider answers. Both conversions scan the
 * table in order, so a new type needs an entry there to be named and parsed, and a case in the
 * fallback switch.
 */
#include "audio/music/MusicInformationTypes.h"

#include "library/tools/CommonTools.h"

#include <array>
#include <utility>

namespace Tessaro::Audio::Music {

namespace {
constexpr std::array<std::pair<MusicInformationTypes, std::string_view>, 5> Names{{
    {MusicInformationTypes::Menu, "Menu"},
    {MusicInformationTypes::World, "World"},
    {MusicInformationTypes::Level, "Level"},
    {MusicInformationTypes::Dialog, "Dialog"},
    {MusicInformationTypes::Event, "Event"},
}};
} // namespace

// Takes one step, not the whole chain: Event gives Dialog, and only a further call with Dialog
// gives Level. World, Menu and values outside the enum end at Menu.
MusicInformationTypes MusicInformationTypesExtension::getFallbackType(MusicInformationTypes type) {
    switch (type) {
    case MusicInformationTypes::Level:
        return MusicInformationTypes::World;
    case MusicInformationTypes::Dialog:
        return MusicInformationTypes::Level;
    case MusicInformationTypes::Event:
        return MusicInformationTypes::Dialog;
    case MusicInformationTypes::World:
    case MusicInformationTypes::Menu:
        break;
    }
    return MusicInformationTypes::Menu;
}

std::string MusicInformationTypesExtension::getName(MusicInformationTypes type) {
    for (const auto& [value, name] : Names) {
        if (value == type) {
            return std::string(name);
        }
    }
    // A value without a table entry becomes its number, so 7 gives "7", which parse does not
    // accept.
    return std::to_string(static_cast<int>(type));
}

MusicInformationTypes MusicInformationTypesExtension::parse(std::string_view name) {
    for (const auto& [value, text] : Names) {
        if (text == name) {
            return value;
        }
    }
    Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
        "MusicInformationTypesExtension", "no music type named '" + std::string(name) + "'");
}

} // namespace Tessaro::Audio::Music
