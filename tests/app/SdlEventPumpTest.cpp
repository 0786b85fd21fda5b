#include "app/SdlEventPump.h"
#include "platform/input/PointerInput.h"

#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "player/input/GlobalInputTrigger.h"
#include "player/move/RigidbodyMoveController.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::App::SdlEventPump;
using Tessaro::Game::Player::PlayerController;

namespace {

constexpr glm::ivec2 WindowSize{640, 360};

// 0 when the pump's filter took the event at once (the life-cycle ones) instead of queueing it.
void push(SDL_Event event) {
    ASSERT_GE(SDL_PushEvent(&event), 0) << SDL_GetError();
}
SDL_Event ofType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}
SDL_Event windowEvent(Uint8 what) {
    SDL_Event event = ofType(SDL_WINDOWEVENT);
    event.window.event = what;
    return event;
}
SDL_Event key(SDL_Keycode sym) {
    SDL_Event event = ofType(SDL_KEYDOWN);
    event.key.keysym.sym = sym;
    return event;
}
// A press, move or release of the left button at a window position; which is the mouse, or
// SDL_TOUCH_MOUSEID for the copies SDL makes of touches.
SDL_Event mouse(Uint32 type, glm::ivec2 at, Uint32 which = 0) {
    SDL_Event event = ofType(type);
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = at.x;
        event.motion.y = at.y;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    return event;
}
SDL_Event finger(Uint32 type, glm::vec2 at) {
    SDL_Event event = ofType(type);
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = 42;
    event.tfinger.x = at.x;
    event.tfinger.y = at.y;
    return event;
}

// The pump fed through SDL's own queue: a hidden window on SDL's display-less "dummy" video driver,
// and the game on the shipped content with saves in a fresh folder.
class SdlEventPumpTest : public ::testing::Test {
protected:
    TestSupport::TempDir data{"sdl-events"};
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;
    Platform::Connections connections;
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlEventPump> pump;
    const glm::vec2 screenBefore = Screen::size();

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("Tessaro", 0, 0, WindowSize.x, WindowSize.y, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); // what creating the window queued
        pump = std::make_unique<SdlEventPump>(engine, window);
    }
    void TearDown() override {
        pump.reset();
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv("SDL_VIDEODRIVER");
        Screen::setSize(screenBefore);
    }

    // One frame as the windowed run does it: events, then the screen size, then the engine.
    void frame() {
        EXPECT_TRUE(pump->pump());
        glm::ivec2 size;
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        Screen::setSize(size);
        engine.runFrame(1.0f / 60.0f);
    }
};

PlayerController* findPlayer() {
    SceneObject* object = Tessaro::Game::GameController::getInstance().getPlayer();
    return object ? object->getComponent<PlayerController>() : nullptr;
}

// ---- life cycle ----

struct Leaving {
    const char* name;
    SDL_Event event;
    bool keepsRunning;
    int quitNotices; // before the run's own notice when it ends
};
void PrintTo(const Leaving& leaving, std::ostream* out) {
    *out << leaving.name;
}

class SdlEventPumpLeavingTest : public SdlEventPumpTest, public ::testing::WithParamInterface<Leaving> {};

TEST_P(SdlEventPumpLeavingTest, EndsTheRunWhenAskedAndTheGameHearsOfTheQuitOnce) {
    int quitNotices = 0;
    connections += engine.application().quitting.add([&] { ++quitNotices; });
    push(GetParam().event);
    EXPECT_EQ(pump->pump(), GetParam().keepsRunning);
    EXPECT_EQ(quitNotices, GetParam().quitNotices);
    engine.application().notifyQuit(); // what the run does when it ends
    EXPECT_EQ(quitNotices, 1);
}

INSTANTIATE_TEST_SUITE_P(Events, SdlEventPumpLeavingTest,
                         ::testing::Values(Leaving{"Quit", ofType(SDL_QUIT), false, 0},
                                           // The game's back key: only the home menu's back quits.
                                           Leaving{"Escape", key(SDLK_ESCAPE), true, 0},
                                           Leaving{"PhoneBack", key(SDLK_AC_BACK), true, 0},
                                           Leaving{"CloseButton", windowEvent(SDL_WINDOWEVENT_CLOSE), false, 0},
                                           // The system may end the process right after: the game hears of it at once.
                                           Leaving{"Terminating", ofType(SDL_APP_TERMINATING), false, 1},
                                           Leaving{"OtherKey", key(SDLK_a), true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlEventPumpTest, EscapeAndThePhoneBackKeyReachTheGameAsOneBackEach) {
    int backs = 0;
    connections += engine.findSystem<Platform::PointerInput>()->backPressed.add([&] { ++backs; });
    SDL_Event repeated = key(SDLK_ESCAPE);
    repeated.key.repeat = 1; // a held key says nothing more
    for (const SDL_Event& event : {key(SDLK_ESCAPE), key(SDLK_AC_BACK), repeated, key(SDLK_a)}) {
        push(event);
    }
    ASSERT_TRUE(pump->pump());
    EXPECT_EQ(backs, 0) << "handled with the frame's pointer events";
    engine.runFrame(0.0f);
    EXPECT_EQ(backs, 2);
}

TEST_F(SdlEventPumpTest, FocusAndBackgroundPauseOnceAndTheSavesReachTheDisk) {
    std::vector<bool> paused;
    connections += engine.application().paused.add([&](bool p) { paused.push_back(p); });
    runtime.saves->settings().setString("volume", "-20");
    const auto log = data.path() / "settings.db-wal";
    ASSERT_GT(std::filesystem::file_size(log), 0u) << "the write waits in the write-ahead log";

    for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND}) {
        push(ofType(type));
    }
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(pump->pump());
    EXPECT_EQ(paused, (std::vector<bool>{true}));
    EXPECT_TRUE(pump->paused());
    EXPECT_EQ(std::filesystem::file_size(log), 0u) << "synced into the database file";

    push(ofType(SDL_APP_DIDENTERFOREGROUND));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(pump->pump());
    EXPECT_EQ(paused, (std::vector<bool>{true, false, true}));
}

// Told as they come (from SDL's filter, before the queue is read), as a phone suspends the game right
// after: the saves synced, and the window told to stop drawing and the sound; back again, once.
TEST_F(SdlEventPumpTest, GoingToTheBackgroundIsHandledAtOnceAndComingBackResumes) {
    TestSupport::LogCapture log;
    std::vector<bool> background;
    pump->onBackground([&](bool now) { background.push_back(now); });
    runtime.saves->settings().setString("volume", "-20");
    const auto writeAhead = data.path() / "settings.db-wal";

    push(ofType(SDL_APP_WILLENTERBACKGROUND));
    EXPECT_EQ(background, (std::vector<bool>{true})) << "before the queue is read";
    EXPECT_EQ(std::filesystem::file_size(writeAhead), 0u) << "the saves are on the disk before the system suspends";
    push(ofType(SDL_APP_DIDENTERBACKGROUND));
    push(ofType(SDL_APP_LOWMEMORY));
    EXPECT_TRUE(log.any("low on memory"));
    ASSERT_TRUE(pump->pump());
    EXPECT_TRUE(pump->background());

    push(ofType(SDL_APP_WILLENTERFOREGROUND));
    push(ofType(SDL_APP_DIDENTERFOREGROUND));
    ASSERT_TRUE(pump->pump());
    EXPECT_FALSE(pump->background());
    EXPECT_FALSE(pump->paused());
    // A minimised window is the desktop's background.
    push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(pump->pump());
    EXPECT_EQ(background, (std::vector<bool>{true, false, true, false}));
}

// ---- pointer input ----

class ClickRecorder : public Component {
public:
    std::vector<glm::vec2> clicks;
    void onPointerClick(PointerEventData& data) override { clicks.push_back(data.position); }
};

TEST_F(SdlEventPumpTest, MousePositionsArePixelsFromTheBottomLeftAfterAResizeToo) {
    ASSERT_EQ(Tessaro::App::startScene(engine, "Empty"), 0);
    SceneObject& canvas = engine.createObject("canvas");
    canvas.addComponent<Canvas>();
    SceneObject& panel = canvas.createChild("panel");
    // Far larger than any window, so every press lands on it.
    auto& area = panel.addComponent<RectTransform>();
    area.anchorMin = area.anchorMax = area.pivot = glm::vec2(0.0f);
    area.size = glm::vec2(10000.0f);
    panel.addComponent<Panel>();
    auto& recorder = panel.addComponent<ClickRecorder>();

    push(mouse(SDL_MOUSEBUTTONDOWN, {100, 60}));
    push(mouse(SDL_MOUSEBUTTONUP, {100, 60}));
    frame();
    SDL_SetWindowSize(window, 800, 600);
    push(mouse(SDL_MOUSEBUTTONDOWN, {100, 60}));
    push(mouse(SDL_MOUSEBUTTONUP, {100, 60}));
    frame();
    EXPECT_EQ(recorder.clicks, (std::vector<glm::vec2>{{100, 300}, {100, 540}}));
}

// A swipe across the window on the shipped first level, one event a frame as a hand gives them, or
// a flick whose press, moves and release all arrive within one frame.
struct Swipe {
    const char* name;
    bool touch;
    glm::vec2 from, to; // window fractions, y down as SDL has them
    glm::vec3 direction;
    bool flick = false;
};
void PrintTo(const Swipe& swipe, std::ostream* out) {
    *out << swipe.name;
}

class SdlEventPumpSwipeTest : public SdlEventPumpTest, public ::testing::WithParamInterface<Swipe> {
protected:
    void pushSwipe(const Swipe& swipe) {
        constexpr int steps = 5;
        for (int i = 0; i <= steps + 1; ++i) {
            const float t = static_cast<float>(std::min(i, steps)) / steps;
            const glm::vec2 at = swipe.from + (swipe.to - swipe.from) * t;
            const glm::ivec2 pixel(at * glm::vec2(WindowSize));
            const Uint32 mouseType = i == 0 ? SDL_MOUSEBUTTONDOWN : i > steps ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION;
            if (swipe.touch) {
                push(finger(i == 0 ? SDL_FINGERDOWN : i > steps ? SDL_FINGERUP : SDL_FINGERMOTION, at));
                // The copy SDL makes of a touch when told to: it must not count as a second drag.
                push(mouse(mouseType, pixel, SDL_TOUCH_MOUSEID));
            } else {
                push(mouse(mouseType, pixel));
            }
            if (!swipe.flick) {
                frame();
            }
        }
        frame();
    }
};

TEST_P(SdlEventPumpSwipeTest, StartsExactlyOneRunAlongTheSwipedAxis) {
    const Swipe& swipe = GetParam();
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    for (int i = 0; i < 30; ++i) {
        frame(); // the character lands
    }
    ASSERT_NE(findPlayer(), nullptr);
    PlayerController& character = *findPlayer();
    ASSERT_FALSE(character.isWalking());
    const glm::vec3 start = character.transform().position();
    std::set<int> draggingPointers;
    connections += Tessaro::Input::GlobalInputTrigger::Instance().OnGlobalDrag().addListener(
        [&](const PointerEventData& data) { draggingPointers.insert(data.pointerId); });

    int runs = 0;
    bool wasWalking = false;
    auto watch = [&] {
        runs += character.isWalking() && !wasWalking;
        wasWalking = character.isWalking();
    };
    pushSwipe(swipe);
    watch();
    for (int i = 0; i < 240; ++i) {
        frame();
        watch();
    }

    EXPECT_EQ(draggingPointers, std::set<int>{swipe.touch ? 0 : SdlEventPump::MOUSE_POINTER_ID});
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(character.isWalking());
    const glm::vec3 moved = character.transform().position() - start;
    EXPECT_GT(glm::dot(moved, swipe.direction), 3.0f) << "ran across the floor";
    EXPECT_NEAR(glm::length(moved - swipe.direction * glm::dot(moved, swipe.direction)), 0.0f, 1e-4f)
        << "along one axis only";
    EXPECT_NEAR(glm::length(character.moveController->getVelocityRelativeToGround()), 0.0f, 1e-4f) << "at rest";
    if (swipe.touch) {
        EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_TOUCH_MOUSE_EVENTS, SDL_TRUE)) << "SDL copies no touch to the mouse";
        EXPECT_FALSE(SDL_GetHintBoolean(SDL_HINT_MOUSE_TOUCH_EVENTS, SDL_TRUE));
    }
}

// The camera looks along +Z from above, so right on the screen is +X and up is +Z.
INSTANTIATE_TEST_SUITE_P(Level_0_0, SdlEventPumpSwipeTest,
                         ::testing::Values(Swipe{"MouseRight", false, {0.3f, 0.5f}, {0.7f, 0.5f}, {1, 0, 0}},
                                           Swipe{"MouseUp", false, {0.5f, 0.7f}, {0.5f, 0.3f}, {0, 0, 1}},
                                           Swipe{"TouchRight", true, {0.3f, 0.5f}, {0.7f, 0.5f}, {1, 0, 0}},
                                           Swipe{"TouchUp", true, {0.5f, 0.7f}, {0.5f, 0.3f}, {0, 0, 1}},
                                           Swipe{"MouseFlick", false, {0.3f, 0.5f}, {0.7f, 0.5f}, {1, 0, 0}, true},
                                           Swipe{"TouchFlick", true, {0.5f, 0.7f}, {0.5f, 0.3f}, {0, 0, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
