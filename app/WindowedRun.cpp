#include "app/WindowedRun.h"

#include "app/FrameTimeReadout.h"
#include "app/HeadlessRun.h"
#include "app/SdlGlWindow.h"
#include "app/render/GlRenderer.h"
#include "app/render/RenderSystem.h"
#include "platform/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace Tessaro::App {

namespace {

constexpr int mousePointer = -1;

// Turns SDL's events into pointer input and life-cycle notices. SDL's y runs down, ours up, and
// mouse positions are in window units while the screen is in drawable pixels.
class EventPump {
public:
    EventPump(Platform::Engine& engine, SdlGlWindow& window)
        : engine_(engine), window_(window), pointer_(engine.findSystem<Platform::PointerInput>()) {}

    // False once the player asked to leave.
    bool pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!handle(event)) {
                return false;
            }
        }
        return true;
    }

private:
    glm::vec2 fromWindow(int x, int y) const {
        const glm::vec2 scale = glm::vec2(window_.drawableSize()) / glm::max(glm::vec2(window_.windowSize()), 1.0f);
        const float height = static_cast<float>(window_.drawableSize().y);
        return {static_cast<float>(x) * scale.x, height - static_cast<float>(y) * scale.y};
    }
    glm::vec2 fromTouch(float x, float y) const {
        const glm::vec2 size(window_.drawableSize());
        return {x * size.x, (1.0f - y) * size.y};
    }
    // Fingers get small ids of their own, lowest free first, as phones number touches.
    int fingerPointer(SDL_FingerID finger) {
        if (auto found = fingers_.find(finger); found != fingers_.end()) {
            return found->second;
        }
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) {
            ++id;
        }
        fingers_[finger] = id;
        return id;
    }

    bool handle(const SDL_Event& event) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_KEYDOWN:
            return event.key.keysym.sym != SDLK_ESCAPE;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine_.application().notifyPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                engine_.application().notifyPaused(false);
            }
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.application().notifyPaused(true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.application().notifyPaused(false);
            return true;
        default:
            break;
        }
        if (pointer_) {
            feedPointer(event);
        }
        return true;
    }

    void feedPointer(const SDL_Event& event) {
        switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                pointer_->press(mousePointer, fromWindow(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && pointer_->isPressed(mousePointer)) {
                pointer_->move(mousePointer, fromWindow(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                pointer_->release(mousePointer, fromWindow(event.button.x, event.button.y));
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
            fingers_.erase(event.tfinger.fingerId);
            break;
        default:
            break;
        }
    }

    Platform::Engine& engine_;
    SdlGlWindow& window_;
    Platform::PointerInput* pointer_;
    std::map<SDL_FingerID, int> fingers_;
};

} // namespace

int runWindowed(Runtime& runtime, const WindowedOptions& options) {
    // A touch must not also arrive as a mouse click, nor a click as a touch: a swipe counts once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::string error;
    std::unique_ptr<SdlGlWindow> window = SdlGlWindow::open({}, error);
    if (!window) {
        Platform::Log::error("Cannot open a window ({}); without a display run: tessaro play --headless", error);
        return 2;
    }
    Platform::Engine& engine = runtime.engine;
    GlRenderer renderer;
    RenderSystem& stage = RenderSystem::of(engine);
    Platform::Screen::setSize(window->drawableSize());
    stage.attach(&renderer, window->drawableSize());
    int result = startScene(engine, options.scene);
    EventPump events(engine, *window);
    FrameTimeReadout readout;
    Uint64 last = SDL_GetPerformanceCounter();
    while (result == 0 && events.pump() && !engine.application().quitRequested()) {
        const glm::ivec2 size = window->drawableSize();
        Platform::Screen::setSize(size);
        stage.setTargetSize(size);
        const Uint64 now = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        const auto start = std::chrono::steady_clock::now();
        engine.runFrame(seconds);
        const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The swap waits for vsync: not the game's time.
        readout.add(frame - stage.lastRenderSeconds(), stage.lastRenderSeconds(), renderer.drawCalls(), seconds);
        window->swap();
    }
    stage.detach();
    engine.application().notifyQuit();
    return result;
}

} // namespace Tessaro::App
