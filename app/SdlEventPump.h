#pragma once

#include <SDL.h>
#include <glm/glm.hpp>

#include <functional>
#include <map>
#include <thread>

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
//
// The application's life-cycle events are handled as they come, from SDL's event filter, not when
// the queue is next read: a phone may suspend the game as soon as it has told it, so the saves are
// synced and the sound stopped before. (Events a system sends from a thread of its own wait in the
// queue for the game's thread.) While minimised or in the background the window is not drawn.
class SdlEventPump {
public:
    static constexpr int MOUSE_POINTER_ID = -1; // fingers get 0, 1, ...

    SdlEventPump(Platform::Engine& engine, SDL_Window* window);
    ~SdlEventPump();
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    // Handles every waiting event. False once the player or the system asked to leave: the close
    // button, a quit request, or the system ending the application. Escape and the back key are
    // the game's back key (the home menu's back quits through the game).
    bool pump();
    // Whether the application is in the background or without focus.
    bool paused() const { return paused_; }
    // Whether it is in the background (or minimised): nothing is drawn, the sound and game time stand.
    bool background() const { return background_; }
    // Told at once when the application goes to the background (true) and comes back (false).
    void onBackground(std::function<void(bool)> listener) { backgroundListener_ = std::move(listener); }

private:
    static int SDLCALL filter(void* self, SDL_Event* event);
    // The life-cycle events; false when the system ends the application.
    bool handleLifeCycle(const SDL_Event& event);
    bool handle(const SDL_Event& event);
    bool handleWindow(const SDL_WindowEvent& event);
    void setPaused(bool paused);
    void setBackground(bool background);
    void feedPointer(const SDL_Event& event);
    glm::vec2 fromWindow(int x, int y) const;
    glm::vec2 fromTouch(float x, float y) const;
    int fingerPointer(SDL_FingerID finger);

    Platform::Engine& engine_;
    SDL_Window* window_;
    Platform::PointerInput* pointer_;
    std::map<SDL_FingerID, int> fingers_;
    std::function<void(bool)> backgroundListener_;
    std::thread::id gameThread_ = std::this_thread::get_id();
    bool paused_ = false;
    bool background_ = false;
    bool terminating_ = false;
};

} // namespace Tessaro::App
