/*
 * Checks how the two kinds of singleton come into being and survive scene loads, and how delayed
 * calls run on a host component. The script singleton adopts an instance already placed in a scene
 * or creates one on first access, while the scene object singleton copies a registered template.
 * The delayed calls count their runs in a local variable, and the tests advance the engine frame
 * by frame to see when they happen.
 */
#include "support/EngineTest.h"

#include "library/engine/BehaviourExtension.h"
#include "library/engine/SceneObjectSingleton.h"
#include "library/engine/ScriptSingleton.h"

using namespace Platform;
using namespace Varnel::Engine;

namespace Tessaro::Testing {

// It stays outside the unnamed namespace, because its full type name becomes the name of the
// created object.
class Controller : public ScriptSingleton<Controller> {};

class SoundSource : public SceneObjectSingleton<SoundSource> {
public:
    std::string ResourcesTemplatePath() const override { return "SceneObjectSingletons/TestSource"; }
    void initialize() override { ++initialized; }
    // The counter is static and outlives a single test, so the test that reads it sets it to zero
    // first.
    static inline int initialized = 0;
};

namespace {

class SingletonTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        engine.scenes().registerScene("Level", [](Scene& scene) { scene.createObject("floor"); });
        engine.scenes().registerScene(
            "Placed", [](Scene& scene) { scene.createObject("placed controller").addComponent<Controller>(); });
    }
};

TEST_F(SingletonTest, ScriptSingletonCreatesOneNamedAfterItsFullTypeName) {
    // Asking whether an instance exists must not create one, so this comes before the first
    // access.
    EXPECT_FALSE(Controller::Exists());
    Controller& first = Controller::Instance();
    EXPECT_EQ(first.sceneObject().name(), "Tessaro.Testing.Controller");
    EXPECT_EQ(&Controller::Instance(), &first);
    EXPECT_TRUE(Controller::Exists());
    engine.scenes().loadScene("Level");
    frame();
    EXPECT_EQ(&Controller::Instance(), &first) << "it survives scene loads";
}

TEST_F(SingletonTest, ScriptSingletonAdoptsThePlacedOneAndKeepsItThroughTheNextLoad) {
    engine.scenes().loadScene("Placed");
    frame();
    Controller& placed = Controller::Instance();
    EXPECT_EQ(placed.sceneObject().name(), "placed controller");
    engine.scenes().loadScene("Level");
    frame();
    EXPECT_FALSE(placed.isDestroyed());
    EXPECT_EQ(&Controller::Instance(), &placed);
    // A second controller would mean that the access after the load had created a new one beside
    // the placed one.
    EXPECT_EQ(engine.findObjectsOfType<Controller>().size(), 1u);
}

TEST_F(SingletonTest, SceneObjectSingletonCopiesItsTemplateOnce) {
    // The path must equal the one SoundSource returns, as that is how the singleton finds its
    // template.
    engine.resources().registerTemplate("SceneObjectSingletons/TestSource",
                                        [](Scene& scene) -> SceneObject& { return scene.createObject("source"); });
    SoundSource::initialized = 0;
    EXPECT_FALSE(SoundSource::Exists());
    SoundSource& source = SoundSource::Instance();
    ASSERT_NE(source.SceneObject(), nullptr);
    EXPECT_EQ(source.SceneObject()->name(), "source");
    EXPECT_EQ(&SoundSource::Instance(), &source);
    EXPECT_EQ(SoundSource::initialized, 1);
    engine.scenes().loadScene("Level");
    frame();
    EXPECT_TRUE(SoundSource::Exists());
    EXPECT_EQ(SoundSource::initialized, 1);
}

class Host : public Component {};

TEST_F(SingletonTest, ExecuteAfterRunsAtOnceWithoutDelayAndLaterWithOne) {
    Host& host = object().addComponent<Host>();
    int runs = 0;
    EngineTools::executeAfter(
        host, [&] { ++runs; }, 0);
    // A delay of zero or less runs the action inside the call itself, without waiting for a frame.
    EXPECT_EQ(runs, 1);
    BehaviourExtension::executeAfter(
        host, [&] { ++runs; }, -1);
    EXPECT_EQ(runs, 2);
    EngineTools::executeAfter(
        host, [&] { ++runs; }, 0.001f);
    EXPECT_EQ(runs, 2);
    frame();
    EXPECT_EQ(runs, 3);

    EngineTools::executeAfter(
        host, [&] { ++runs; }, 1.0f);
    host.sceneObject().setActive(false);
    // Switching the object on again doesn't bring the pending call back.
    host.sceneObject().setActive(true);
    frames(120);
    EXPECT_EQ(runs, 3) << "the routine died with the object's deactivation";
}

TEST_F(SingletonTest, ExecuteWhenRunsOnceAsSoonAsThePredicateHolds) {
    Host& host = object().addComponent<Host>();
    bool ready = false;
    int runs = 0;
    BehaviourExtension::executeWhen(
        host, [&] { ++runs; }, [&] { return ready; });
    frames(3);
    EXPECT_EQ(runs, 0);
    ready = true;
    // The predicate stays true over several frames, so a count of 1 shows that the action isn't
    // repeated.
    frames(3);
    EXPECT_EQ(runs, 1);
}

} // namespace
} // namespace Tessaro::Testing
