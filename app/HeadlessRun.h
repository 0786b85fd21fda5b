#pragma once

#include "app/Runtime.h"

#include <string>

namespace Tessaro::App {

struct HeadlessOptions {
    std::string scene = "Empty";
    int frames = 60;
    float frameSeconds = 1.0f / 60.0f;
};

// Runs the game without a window for a fixed number of frames. Returns the process exit code.
int runHeadless(Runtime& runtime, const HeadlessOptions& options);

} // namespace Tessaro::App
