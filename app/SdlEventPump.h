#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <map>

namespace Platform {
class Engine;
class PointerInput;
} // namespace Platform

namespace Tessaro::App {

// Turns SDL's events into the game's pointer input and the application's life-cycle notices.
// Each touch and each click reaches the game by one path only: SDL is told to make no mouse events
// from touches and no touches from the mouse, and mouse events it makes from touches anyway are
// dropped. SDL's y runs down, ours up, and mouse positions are in window units while the screen is
// in drawable pixels; both sizes are read at each event, so a resized window needs nothing more.
class SdlEventPump {
public:
    static constexpr int MOUSE_POINTER_ID = -1; // fingers get 0, 1, ...

    SdlEventPump(Platform::Engine& engine, SDL_Window* window);

    // Handles every waiting event. False once the player or the system asked to leave: the close
    // button, a quit request, or the system ending the application. Escape and the back key are
    // the game's back key (the home menu's back quits through the game).
    bool pump();
    // Whether the application is in the background or without focus.
    bool paused() const { return paused_; }

private:
    bool handle(const SDL_Event& event);
    bool handleWindow(const SDL_WindowEvent& event);
    void setPaused(bool paused);
    void feedPointer(const SDL_Event& event);
    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromTouch(float x, float y) const;
    int fingerPointer(SDL_FingerID finger);

    Platform::Engine& engine_;
    SDL_Window* window_;
    Platform::PointerInput* pointer_;
    std::map<SDL_FingerID, int> fingers_;
    bool paused_ = false;
};

} // namespace Tessaro::App
