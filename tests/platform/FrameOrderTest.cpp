#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

std::vector<std::string> trace;

// Records every hook it receives and runs one routine that waits once for each kind of wait.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}

protected:
    void onCreate() override { log("create"); }
    void onEnabled() override { log("enable"); }
    void onStart() override {
        log("start");
        startRoutine(waits());
    }
    void onFrame() override { log("frame"); }
    void onPhysicsStep() override { log("step"); }
    void onLateFrame() override { log("late"); }
    void onDisabled() override { log("disable"); }
    void onDestroyed() override { log("destroy"); }

private:
    Routine waits() {
        log("routine begins");
        co_await Wait::physicsStep();
        log("after step");
        co_await Wait::nextFrame();
        log("next frame");
        co_await Wait::endOfFrame();
        log("end of frame");
    }
    void log(const std::string& what) { trace.push_back(label_ + " " + what); }
    std::string label_;
};

class FrameOrderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override { trace.clear(); }
};

TEST_F(FrameOrderTest, HooksAndRoutinesOverTwoFramesWithOneStepBetween) {
    object("a").addComponent<Recorder>("A");
    object("b").addComponent<Recorder>("B");
    EXPECT_EQ(trace, (std::vector<std::string>{"A create", "A enable", "B create", "B enable"}));
    trace.clear();

    frame(); // 1/60 s: no physics step is due yet
    frame(); // 2/60 s: the step at 0.02 s
    frame(); // 3/60 s: the step at 0.04 s
    const std::vector<std::string> expected = {
        // frame 1
        "A start", "A routine begins", "B start", "B routine begins", "A frame", "B frame", "A late", "B late",
        // frame 2: the step, then the frame; the routine began its next-frame wait during this frame
        "A step", "B step", "A after step", "B after step", "A frame", "B frame", "A late", "B late",
        // frame 3
        "A step", "B step", "A frame", "B frame", "A next frame", "B next frame", "A late", "B late", "A end of frame",
        "B end of frame"};
    EXPECT_EQ(trace, expected);

    trace.clear();
    engine.destroy(scene().root(0));
    EXPECT_TRUE(scene().root(0).isDestroyed());
    EXPECT_TRUE(trace.empty()) << "teardown hooks wait for the end of the frame";
    frame(); // 4/60 s: the step at 0.06 s
    EXPECT_EQ(trace, (std::vector<std::string>{"B step", "B frame", "B late", "A disable", "A destroy"}));
    EXPECT_EQ(scene().rootCount(), 1u);
}

TEST_F(FrameOrderTest, ComponentCreatedDuringFrameStartsBeforeItsFirstFrameHook) {
    class Spawner : public Component {
    protected:
        void onFrame() override {
            if (!spawned) {
                spawned = true;
                sceneObject().addComponent<Recorder>("C");
            }
        }
        bool spawned = false;
    };
    object().addComponent<Spawner>();
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"C create", "C enable"}));
    trace.clear();
    frame(); // this frame also has a physics step: start comes before it too
    EXPECT_EQ(trace,
              (std::vector<std::string>{"C start", "C routine begins", "C step", "C after step", "C frame", "C late"}));
}

} // namespace
