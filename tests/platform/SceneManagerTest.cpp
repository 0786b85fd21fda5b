/*
 * Drives scene loading through the engine and checks what happens in which frame. The fixture
 * registers three scenes whose builders each make a root object with a marker. The marker's hooks
 * and the load and unload listeners append to one trace, so a test can compare the order of events
 * from different sources. A load request returns a handle at once and frame() carries the work
 * out, so a test runs a frame before it looks at the result.
 */
#include "support/EngineTest.h"

#include <string>
#include <vector>

using namespace Platform;

namespace {

// Kept outside the fixture because the marker's hooks and the listeners without captures have no
// fixture to reach it through. SetUp clears it, so entries from an earlier test do not show up in
// the next.
std::vector<std::string> trace;

class Marker : public Component {
public:
    explicit Marker(std::string label = "m") : label(std::move(label)) {}
    std::string label;

protected:
    void onCreate() override { trace.push_back(label + " create"); }
    void onDestroyed() override { trace.push_back(label + " destroy"); }
};

class SceneManagerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        trace.clear();
        for (const char* name : {"Menu", "World_0", "Level_0_3"}) {
            // The captured pointer refers to a string literal, so it is still valid when the
            // builder runs in a later frame.
            engine.scenes().registerScene(name, [name](Scene& scene) {
                scene.createObject(std::string(name) + " root").addComponent<Marker>(name);
            });
        }
        connections += engine.scenes().sceneLoaded.add([](Scene& s, LoadSceneMode mode) {
            trace.push_back("loaded " + s.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
        connections += engine.scenes().sceneUnloaded.add([](Scene& s) { trace.push_back("unloaded " + s.name()); });
    }
    SceneManager& scenes() { return engine.scenes(); }
};

TEST_F(SceneManagerTest, ImmediateLoadSwapsAtTheEndOfTheFrame) {
    SceneLoad load = scenes().loadScene("Menu");
    EXPECT_FALSE(load.isDone());
    frame();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(scenes().activeScene()->name(), "Menu");
    trace.clear();

    scenes().loadScene("World_0");
    frame();
    // The old scene goes completely, its objects first and then its unload event, before the new
    // one's create hooks run; sceneLoaded comes last, when the objects exist.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"Menu destroy", "unloaded Menu", "World_0 create", "loaded World_0 single"}));
    EXPECT_EQ(scenes().loadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, BackgroundLoadTakesOneMoreFrame) {
    SceneLoad load = scenes().loadSceneInBackground("World_0");
    frame();
    EXPECT_FALSE(load.isDone());
    // Progress has begun after the first frame but the swap has not happened; an ordinary load
    // would be done by now.
    EXPECT_GT(load.progress(), 0.0f);
    frame();
    EXPECT_TRUE(load.isDone());
    EXPECT_EQ(scenes().activeScene()->name(), "World_0");
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheLoadedScenes) {
    scenes().loadScene("World_0");
    frame();
    scenes().loadScene("Menu", LoadSceneMode::Additive);
    frame();
    ASSERT_EQ(scenes().loadedScenes().size(), 2u);
    // The scene added last becomes the active one, although World_0 stays loaded beside it.
    EXPECT_EQ(scenes().activeScene()->name(), "Menu");
    EXPECT_NE(engine.findWithTag("Untagged"), nullptr);
}

TEST_F(SceneManagerTest, MarkedObjectsSurviveLoadsOthersGo) {
    scenes().loadScene("World_0");
    frame();
    SceneObject& keeper = engine.createObject("keeper");
    keeper.addComponent<Marker>("keeper");
    SceneObject& child = keeper.createChild("child");
    Ref<SceneObject> childRef(child);
    child.markSurvivesLoads(); // marks the root, with everything under it
    // Two markers are alive here, the scene's and the keeper's, so the label is asserted to make
    // sure that this Ref holds the one that must go.
    Ref<Marker> sceneMarker(engine.findObjectOfType<Marker>());
    ASSERT_EQ(sceneMarker->label, "World_0");

    scenes().loadScene("Level_0_3");
    frame();
    EXPECT_TRUE(childRef.isAlive());
    EXPECT_EQ(keeper.scene(), &scenes().persistentScene());
    EXPECT_TRUE(sceneMarker.isDestroyed());
    EXPECT_EQ(engine.findObjectsOfType<Marker>().size(), 2u); // the keeper and the new scene's
}

TEST_F(SceneManagerTest, AFailedBuildKeepsTheRunningSceneAndLogsOneError) {
    scenes().loadScene("World_0");
    frame();
    scenes().registerScene("Broken", [](Scene& scene) {
        // The builder throws after it has already made an object with a marker, so there is a
        // partly filled scene to discard without its create or destroy hook running.
        scene.createObject("half").addComponent<Marker>("half");
        throw FormatException("Broken.scene.json: /objects/0: expected an object");
    });
    trace.clear();
    SceneLoad load = scenes().loadScene("Broken");
    frame();
    // A failed load counts as done too, so code that waits for isDone() must also ask failed().
    EXPECT_TRUE(load.isDone());
    EXPECT_TRUE(load.failed());
    EXPECT_EQ(scenes().activeScene()->name(), "World_0");
    EXPECT_TRUE(trace.empty()) << "no hook of the half-built scene ran, nothing was unloaded";
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(engine.reportedErrors()[0], "FormatException: Broken.scene.json: /objects/0: expected an object");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAtOnce) {
    // The name is checked in the call itself: the exception reaches the caller before any frame
    // runs.
    EXPECT_THROW(scenes().loadScene("Nowhere"), ArgumentException);
}

TEST_F(SceneManagerTest, LoadAskedForByALoadListenerWaitsForTheNextFrame) {
    connections += scenes().sceneLoaded.add([this](Scene& s, LoadSceneMode) {
        if (s.name() == "Menu") {
            // Asked for while Menu is still being loaded, so it is held over and Menu stays active
            // for a frame. The name check keeps World_0's own load event from asking again.
            scenes().loadScene("World_0");
        }
    });
    scenes().loadScene("Menu");
    frame();
    EXPECT_EQ(scenes().activeScene()->name(), "Menu");
    frame();
    EXPECT_EQ(scenes().activeScene()->name(), "World_0");
}

} // namespace
