#pragma once

#include <string>
#include <string_view>

namespace Tessaro::Audio::Music {

enum class MusicInformationTypes { Menu = 0, World = 1, Level = 2, Dialog = 3, Event = 4 };

class MusicInformationTypesExtension {
public:
    MusicInformationTypesExtension() = delete;

    // Where every fallback chain ends.
    static inline MusicInformationTypes NO_FALLBACK_TYPE = MusicInformationTypes::Menu;

    // The next more general type: Event, Dialog, Level, World, then Menu, which stays Menu.
    static MusicInformationTypes getFallbackType(MusicInformationTypes type);
    static std::string getName(MusicInformationTypes type);
    // Exact, case-sensitive value names; anything else raises ArgumentException.
    static MusicInformationTypes parse(std::string_view name);
};

} // namespace Tessaro::Audio::Music
