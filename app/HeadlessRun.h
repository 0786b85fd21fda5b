#pragma once

#include "app/Runtime.h"

#include <string>

namespace Tessaro::App {

struct HeadlessOptions {
    std::string scene = "Empty";
    int frames = 60;
    float frameSeconds = 1.0f / 60.0f;
};

// Loads the first scene of a run and completes the load with one frame of no time. Returns 0, or the
// process exit code after saying why it could not.
int startScene(Platform::Engine& engine, const std::string& scene);

// Runs the game without a window for a fixed number of frames. Returns the process exit code.
int runHeadless(Runtime& runtime, const HeadlessOptions& options);

} // namespace Tessaro::App
