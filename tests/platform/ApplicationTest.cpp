/*
 * Checks the application's pause and quit notifications and the engine's frame clock. Listener
 * records the callbacks it receives, in order, so that one comparison covers order, number and
 * absence of calls. The clock test feeds frames of chosen length and reads back the scaled and
 * unscaled times.
 */
#include "support/EngineTest.h"

using namespace Platform;

namespace {

class Listener : public Component {
public:
    std::vector<std::string> calls;
    void onApplicationPaused(bool paused) override { calls.push_back(paused ? "paused" : "resumed"); }
    void onApplicationQuit() override { calls.push_back("quit"); }
};

class ApplicationTest : public TestSupport::EngineTest {};

TEST_F(ApplicationTest, PauseAndQuitReachEventsAndActiveComponentsOnce) {
    Listener& active = object("active").addComponent<Listener>();
    SceneObject& idle = object("idle");
    idle.setActive(false);
    Listener& inactive = idle.addComponent<Listener>();
    std::vector<bool> events;
    connections += engine.application().paused.add([&](bool p) { events.push_back(p); });

    engine.application().notifyPaused(true);
    engine.application().notifyPaused(false);
    engine.application().notifyQuit();
    // The second notification must change nothing: the list below holds a single "quit".
    engine.application().notifyQuit();
    EXPECT_EQ(active.calls, (std::vector<std::string>{"paused", "resumed", "quit"}));
    EXPECT_TRUE(inactive.calls.empty());
    EXPECT_EQ(events, (std::vector<bool>{true, false}));

    // notifyQuit announces a quit but does not request one, so the flag is still false here;
    // quit() sets it.
    EXPECT_FALSE(engine.application().quitRequested());
    engine.application().quit();
    EXPECT_TRUE(engine.application().quitRequested());
}

TEST_F(ApplicationTest, FrameTimeIsCappedAndScaled) {
    frame(1.0f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.25f);
    EXPECT_EQ(engine.time().physicsStepCount(), 12u); // 0.25 s of 0.02 s steps, the remainder carried
    engine.time().setTimeScale(0.5f);
    frame(0.1f);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.1f);
    // The unscaled clock also counts the capped length: 0.25 + 0.1. The scaled one adds 0.25 +
    // 0.05, as the new scale applies only to frames after it is set.
    EXPECT_NEAR(engine.time().unscaledTime(), 0.35, 1e-6);
    EXPECT_NEAR(engine.time().time(), 0.30, 1e-6);
    EXPECT_EQ(engine.time().frameCount(), 2u);
    EXPECT_THROW(engine.time().setTimeScale(-1), ArgumentException);
    EXPECT_THROW(frame(-1), ArgumentException);

    engine.application().quality().setAntiAliasing(3);
    // An unsupported sample count is not stored as given: 3 becomes 2.
    EXPECT_EQ(engine.application().quality().antiAliasing(), 2);
}

} // namespace
