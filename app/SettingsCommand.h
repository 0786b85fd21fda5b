#pragma once

#include "app/Runtime.h"

#include <string>
#include <utility>
#include <vector>

namespace Tessaro::App {

struct SettingsOptions {
    // The scene whose settings component starts the game's settings (the map holds one).
    std::string scene = "World_0";
    // (key, value text), applied in order after start-up.
    std::vector<std::pair<std::string, std::string>> changes;
    bool reset = false;
};

// "KEY=VALUE" for one of the game's settings; anything else raises ArgumentException saying what the
// keys are.
std::pair<std::string, std::string> parseSettingChange(const std::string& text);

// Starts the scene as the game does (which applies the stored settings), sets the settings back to
// their defaults when asked, applies the changes, quits (which saves them) and prints one JSON object:
// the stored "settings" by key, the "mixer" parameters they set in decibels and the "antiAliasing"
// level. A value a setting cannot take is said in one line and gives 1, changing nothing.
int runSettings(Runtime& runtime, const SettingsOptions& options);

} // namespace Tessaro::App
