#pragma once

#include "platform/Event.h"

namespace Platform {

class Engine;

// Rendering quality knobs the game settings apply.
class QualitySettings {
public:
    // Multisample count: 0 (off), 2, 4 or 8; other values are rounded down to one of those.
    int antiAliasing() const { return antiAliasing_; }
    void setAntiAliasing(int samples);
    // Frames per second the front end aims for; -1 leaves it to the display.
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

private:
    int antiAliasing_ = 0;
    int targetFrameRate_ = -1;
};

// The application's life cycle as the game sees it: going to the background and back, quitting.
class Application {
public:
    explicit Application(Engine& engine) : engine_(engine) {}

    // Raised with true when the application goes to the background (settings are saved then),
    // false when it comes back; components receive onApplicationPaused too.
    Event<bool> paused;
    Event<> quitting;

    void notifyPaused(bool isPaused);
    void notifyQuit();

    // Asks the front end to end the run after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    QualitySettings& quality() { return quality_; }

private:
    Engine& engine_;
    bool quitRequested_ = false;
    bool quitNotified_ = false;
    QualitySettings quality_;
};

} // namespace Platform
