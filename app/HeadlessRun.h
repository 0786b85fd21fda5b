#pragma once

#include <string>

namespace Tessaro::App {

struct HeadlessOptions {
    std::string scene = "Empty";
    int frames = 60;
    float frameSeconds = 1.0f / 60.0f;
};

// Runs the game without a window for a fixed number of frames. Returns the process exit code.
int runHeadless(const HeadlessOptions& options);

// Scenes that exist without any files (the empty scene headless runs start in).
void registerBuiltInScenes();

} // namespace Tessaro::App
