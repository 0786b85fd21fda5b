#pragma once

#include "app/Runtime.h"

#include <string>

namespace Tessaro::App {

struct WindowedOptions {
    std::string scene = "Boot"; // the home menu
    // Every level can start for this run (the saves' gates stay as they are).
    bool openEveryLevel = false;
};

// The scene a window starts in for the asked one: a level that cannot start is not played, the run
// starts on its world's map instead after one line saying why. Needs the saves of the run open.
std::string playableScene(const std::string& scene);

// Plays in a resizable window with vsync and real frame times, mouse and touch feeding the pointer
// input, until Escape, the close button or the game quits. The runtime, with the audio device, is
// made once the window is open: without a display the run says so in one line and returns 2.
// Returns the process exit code.
int runWindowed(RuntimeOptions runtimeOptions, const WindowedOptions& options);

} // namespace Tessaro::App
