#pragma once

#include "app/Runtime.h"

#include <string>

namespace Tessaro::App {

struct WindowedOptions {
    std::string scene = "World_0"; // the world map, until there is a boot menu
};

// Plays in a resizable window with vsync and real frame times, mouse and touch feeding the pointer
// input, until Escape, the close button or the game quits. The runtime, with the audio device, is
// made once the window is open: without a display the run says so in one line and returns 2.
// Returns the process exit code.
int runWindowed(RuntimeOptions runtimeOptions, const WindowedOptions& options);

} // namespace Tessaro::App
