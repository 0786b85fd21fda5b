/*
 * Takes SDL's events by two ways that meet in handleLifeCycle. The filter catches life-cycle
 * events raised on the game's thread before they are queued, while pump drains the queue,
 * including life-cycle events from other threads. Queued events are then sorted into keys, window
 * changes and pointer input. Pause and background changes pass through setters that report only a
 * real change, and terminating_ carries an ending seen by the filter over to pump's result.
 */
#include "app/SdlEventPump.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/PointerInput.h"

#include <algorithm>

namespace Tessaro::App {

SdlEventPump::SdlEventPump(Platform::Engine& engine, SDL_Window* window)
    : engine_(engine), window_(window), pointer_(engine.findSystem<Platform::PointerInput>()) {
    // SDL watches these hints, so they hold from here on even with video already started.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // SDL keeps this raw pointer until the destructor clears the filter, so the pump must stay
    // alive and in place for as long as the filter is set.
    SDL_SetEventFilter(&SdlEventPump::filter, this);
}

SdlEventPump::~SdlEventPump() {
    SDL_SetEventFilter(nullptr, nullptr);
}

namespace {
// The filter and handle both ask this, so they agree on which events belong to handleLifeCycle.
bool isLifeCycle(Uint32 type) {
    switch (type) {
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        return true;
    default:
        return false;
    }
}
} // namespace

int SDLCALL SdlEventPump::filter(void* self, SDL_Event* event) {
    auto& pump = *static_cast<SdlEventPump*>(self);
    // The game is not thread-safe: from another thread the event takes the queue.
    if (!isLifeCycle(event->type) || std::this_thread::get_id() != pump.gameThread_) {
        // Returning 1 lets SDL queue the event for pump; returning 0 below drops it, so an event
        // handled here is not handled a second time.
        return 1;
    }
    pump.handleLifeCycle(*event);
    return 0;
}

bool SdlEventPump::pump() {
    SDL_Event event;
    // Polling can itself gather new events and so run the filter, which may set terminating_
    // between two rounds. The flag is therefore tested before each poll and once more after the
    // loop.
    while (!terminating_ && SDL_PollEvent(&event)) {
        if (!handle(event)) {
            return false;
        }
    }
    return !terminating_;
}

bool SdlEventPump::handleLifeCycle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_APP_TERMINATING:
        // The system may end the process as soon as this returns: tell the game now.
        terminating_ = true;
        engine_.application().notifyQuit();
        return false;
    case SDL_APP_LOWMEMORY:
        Platform::Log::warn("The system is low on memory");
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        // Both background events lead here, and the second finds the flags already set and does
        // nothing. The game is told of the pause before the listener hears of the background;
        // coming back runs in the opposite order.
        setPaused(true);
        setBackground(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setBackground(false);
        setPaused(false);
        break;
    default:
        break;
    }
    return true;
}

bool SdlEventPump::handle(const SDL_Event& event) {
    if (isLifeCycle(event.type)) {
        return handleLifeCycle(event);
    }
    switch (event.type) {
    case SDL_QUIT:
        // False ends pump at once and leaves later events in the queue. Unlike a termination, this
        // does not call notifyQuit here.
        return false;
    case SDL_KEYDOWN:
        // Escape and a phone's back key go one level up through the menus; only the home menu's
        // back quits.
        if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) && !event.key.repeat &&
            pointer_) {
            // Key repeats are left out, so holding the key goes up one level and not through
            // several.
            pointer_->pressBack();
        }
        return true;
    case SDL_WINDOWEVENT:
        return handleWindow(event.window);
    default:
        break;
    }
    if (pointer_) {
        feedPointer(event);
    }
    return true;
}

bool SdlEventPump::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setPaused(false);
        break;
    // A minimised window is a desktop's background.
    case SDL_WINDOWEVENT_MINIMIZED:
        setPaused(true);
        setBackground(true);
        break;
    // Only the background ends here; the pause lasts until the window gains focus.
    case SDL_WINDOWEVENT_RESTORED:
        setBackground(false);
        break;
    default:
        break;
    }
    return true;
}

// Losing focus and going to the background come together on phones; the game hears of it once.
void SdlEventPump::setPaused(bool paused) {
    // Losing focus and then being minimised calls this twice with true, but notifyPaused runs only
    // the first time.
    if (paused != paused_) {
        paused_ = paused;
        engine_.application().notifyPaused(paused);
    }
}

void SdlEventPump::setBackground(bool background) {
    if (background != background_) {
        background_ = background;
        if (backgroundListener_) {
            backgroundListener_(background);
        }
    }
}

// Needs a pointer_ that is not null, which handle checks before calling.
void SdlEventPump::feedPointer(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            pointer_->press(MOUSE_POINTER_ID, fromWindow(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion counts only while the left button's press is held, so hovering sends nothing to
        // the game.
        if (event.motion.which != SDL_TOUCH_MOUSEID && pointer_->isPressed(MOUSE_POINTER_ID)) {
            pointer_->move(MOUSE_POINTER_ID, fromWindow(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            pointer_->release(MOUSE_POINTER_ID, fromWindow(event.button.x, event.button.y));
        }
        break;
    case SDL_FINGERDOWN:
        pointer_->press(fingerPointer(event.tfinger.fingerId), fromTouch(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        pointer_->move(fingerPointer(event.tfinger.fingerId), fromTouch(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        pointer_->release(fingerPointer(event.tfinger.fingerId), fromTouch(event.tfinger.x, event.tfinger.y));
        // The id is freed only after the release, which still has to look it up. The next finger
        // down can then take it.
        fingers_.erase(event.tfinger.fingerId);
        break;
    default:
        break;
    }
}

// Scales window units to drawable pixels and flips y. In a 1280x720 window with a 2560x1440
// surface the scale is 2, so a click at (100, 50) becomes (200, 1340). The lower bound of 1 avoids
// dividing by zero when the window reports no size.
glm::vec2 SdlEventPump::fromWindow(int x, int y) const {
    glm::ivec2 drawable;
    glm::ivec2 window;
    SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
    SDL_GetWindowSize(window_, &window.x, &window.y);
    const glm::vec2 scale = glm::vec2(drawable) / glm::max(glm::vec2(window), 1.0f);
    return {static_cast<float>(x) * scale.x, static_cast<float>(drawable.y) - static_cast<float>(y) * scale.y};
}

// SDL gives touches as fractions of the window, so the drawable size alone is enough: (0.25, 0.25)
// on a 2560x1440 surface becomes (640, 1080).
glm::vec2 SdlEventPump::fromTouch(float x, float y) const {
    glm::ivec2 drawable;
    SDL_GL_GetDrawableSize(window_, &drawable.x, &drawable.y);
    return {x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y)};
}

// Fingers get small ids of their own, lowest free first, as phones number touches.
int SdlEventPump::fingerPointer(SDL_FingerID finger) {
    if (auto found = fingers_.find(finger); found != fingers_.end()) {
        return found->second;
    }
    int id = 0;
    // If fingers 0 and 1 are down and 0 lifts, the next finger gets 0 while the other keeps 1, so
    // ids stay stable during a touch.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    return id;
}

} // namespace Tessaro::App
