/*
 * Compares the renderer index and the visibility system with a plain test of each renderer's box
 * against the camera. The fixture builds a large floor and a camera, and the tests then move the
 * view, move, switch off, destroy and add renderers, and run frames so that visibility is worked
 * out again. Further tests record the visible and invisible callbacks to check their order and
 * number, and that a renderer is followed even when its transform has no room for another watcher.
 */
#include "support/EngineTest.h"

#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"
#include "platform/rendering/RendererIndex.h"
#include "platform/rendering/Screen.h"
#include "platform/rendering/VisibilitySystem.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;

namespace {

// Appends its object's name with + on becoming visible and - on becoming invisible. The log is
// borrowed from the test and must be set before a frame can bring a callback, because the pointer
// is used without a check.
struct Heard : Component {
    std::string* log = nullptr;
    void onBecameVisible() override { *log += sceneObject().name() + "+ "; }
    void onBecameInvisible() override { *log += sceneObject().name() + "- "; }
};

// A 40 x 40 floor of blocks (many cells of the index), a few things above it and one camera.
class RendererIndexTest : public TestSupport::EngineTest {
protected:
    std::vector<MeshRenderer*> blocks;
    Camera* camera = nullptr;

    void SetUp() override {
        Screen::setSize({640, 360});
        engine.addSystem<VisibilitySystem>();
        SceneObject& rig = object("camera");
        rig.transform().setPosition({20, 12, 0});
        rig.transform().setEulerAngles({60, 0, 0});
        camera = &rig.addComponent<Camera>();
        // With x outside and z inside, the block at (x, z) has the number 40 * x + z; blocks[820]
        // is thus the one at (20, 20), the middle of the floor.
        for (int x = 0; x < 40; ++x) {
            for (int z = 0; z < 40; ++z) {
                SceneObject& block = object("block");
                block.transform().setPosition({x, -0.5f, z});
                blocks.push_back(&block.addComponent<MeshRenderer>());
            }
        }
    }
    RendererIndex& index() { return engine.service<RendererIndex>(); }

    // Every renderer's visibility agrees with testing it against the camera one by one, and the
    // index's query finds exactly those.
    void expectAgreesWithEveryBox(const std::string& when) {
        // Brings visibility and the index up to date with whatever the caller just changed; the
        // checks below read the result of this frame.
        frame();
        std::vector<std::uint32_t> found;
        index().query(camera->frustum().planes, found);
        std::vector<const Renderer*> queried;
        for (std::uint32_t id : found) {
            queried.push_back(index().entry(id).renderer);
        }
        // The query and the object search may list renderers in different orders, so both lists
        // are sorted by address. They then compare as sets, while a renderer found twice by the
        // query would still show up as a difference.
        std::sort(queried.begin(), queried.end());
        std::vector<const Renderer*> seen;
        int wrong = 0;
        for (const Renderer* renderer : engine.findObjectsOfType<Renderer>()) {
            const bool expected = renderer->isActiveAndEnabled() && camera->isVisible(renderer->bounds());
            // Mismatches are counted, not reported one by one, so a failure gives one message and
            // not up to 1600.
            wrong += renderer->isVisible() != expected ? 1 : 0;
            if (expected) {
                seen.push_back(renderer);
            }
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(wrong, 0) << when;
        EXPECT_EQ(queried, seen) << when;
        // Without this, a view that shows nothing would let two empty lists pass as agreement.
        EXPECT_FALSE(seen.empty()) << when;
    }
};

TEST_F(RendererIndexTest, VisibilityAndQueriesAgreeWithTestingEveryBoxAsTheViewAndTheShapesChange) {
    expectAgreesWithEveryBox("at the start");
    struct Pose {
        glm::vec3 position;
        glm::vec3 angles;
    };
    // The poses include shallow and steep views, one straight down, one from beyond the floor's
    // corner and one looking back across it. The last returns to the fixture's own pose.
    const std::vector<Pose> poses{{{20, 12, 0}, {60, 30, 0}},   {{5, 3, 5}, {10, 45, 0}},   {{20, 60, 20}, {90, 0, 0}},
                                  {{-10, 5, -10}, {20, 45, 0}}, {{39, 1, 39}, {0, 180, 0}}, {{20, 12, 0}, {60, 0, 0}}};
    for (const Pose& pose : poses) {
        camera->transform().setPosition(pose.position);
        camera->transform().setEulerAngles(pose.angles);
        expectAgreesWithEveryBox("from " + std::to_string(pose.position.x) + ", " + std::to_string(pose.position.z));
        frame(); // a second frame with nothing changed stands as it is
        expectAgreesWithEveryBox("a frame later");
    }

    // Blocks that move, go, come back and are added, with the view standing still.
    camera->transform().setPosition({20, 30, 20});
    camera->transform().setEulerAngles({90, 0, 0});
    // Settles the new view first, so the changes that follow come from the blocks alone and not
    // from a moved camera.
    frame();
    // Block 0 goes to the spot under the camera where block 820 stood, and 820 leaves it. Blocks
    // 821 to 823 are its neighbours at z = 21 to 23, so switching them off or destroying them
    // affects what is in view.
    blocks[0]->transform().setPosition({20, -0.5f, 20}); // out of view into it
    blocks[820]->transform().setPosition({200, 0, 200}); // out of it
    blocks[821]->sceneObject().setActive(false);
    blocks[822]->setEnabled(false);
    engine.destroy(blocks[823]->sceneObject());
    expectAgreesWithEveryBox("after blocks moved and went");
    blocks[821]->sceneObject().setActive(true);
    blocks[822]->setEnabled(true);
    SceneObject& late = object("late");
    late.transform().setPosition({21, 0.5f, 21});
    late.addComponent<MeshRenderer>();
    expectAgreesWithEveryBox("after blocks came back and one was added");
    // The sum is 1600 - 1 + 1 = 1600. The vector still holds the pointer to the destroyed block,
    // so it serves here just for its length; blocks[823] must not be used again.
    EXPECT_EQ(index().size(), blocks.size()) << "the destroyed block left, the new one joined";
}

TEST_F(RendererIndexTest, ChangesArriveInTheOrderRenderersWereEnabledAndSwitchedOffOnesReportOnce) {
    std::string log;
    camera->transform().setPosition({20, 30, 20});
    camera->transform().setEulerAngles({90, 0, 0});
    frame();
    std::vector<SceneObject*> shapes;
    // The names are deliberately out of alphabetical order, so a result sorted by name would
    // differ from one in the order of enabling: c, a, b. Shape "a" starts far outside the view.
    for (const char* name : {"c", "a", "b"}) {
        SceneObject& shape = object(name);
        shape.transform().setPosition({name[0] == 'a' ? 200.0f : 20.0f, 0.5f, 20});
        shape.addComponent<MeshRenderer>();
        shape.addComponent<Heard>().log = &log;
        shapes.push_back(&shape);
    }
    frame();
    EXPECT_EQ(log, "c+ b+ ");
    shapes[1]->transform().setPosition({20, 0.5f, 20});
    shapes[2]->transform().setPosition({200, 0.5f, 20});
    frame();
    // In one frame "a" comes into view and "b" leaves it; they report in the order they were
    // enabled, a before b.
    EXPECT_EQ(log, "c+ b+ a+ b- ");
    log.clear();
    shapes[0]->getComponent<MeshRenderer>()->setEnabled(false);
    frame();
    // The second frame is there to show that the invisible report is not repeated.
    frame();
    EXPECT_EQ(log, "c- ") << "a switched-off renderer reports itself invisible once";
    // Shape "a" is in view at this point, so the missing "a- " is down to its destruction and not
    // to its being out of sight already.
    engine.destroy(*shapes[1]);
    frame();
    EXPECT_EQ(log, "c- ") << "a destroyed one goes without a word";
}

// A transform watched twice already (by others) cannot take the index's watch: the renderer is then
// read at every pass, so its moves are still seen.
TEST_F(RendererIndexTest, ARendererWhoseTransformHasNoWatchPlaceLeftIsStillFollowed) {
    struct Other : Transform::Watcher {
        void transformMoved(std::uint32_t) override {}
    } first, second;
    std::string log;
    SceneObject& shape = object("s");
    shape.transform().setPosition({200, 0.5f, 20});
    // Both watches must be in place before the renderer is added, or it could take one itself and
    // the test would no longer cover the case. The assertions stop the test if either is refused.
    ASSERT_TRUE(shape.transform().addWatcher(first, 1));
    ASSERT_TRUE(shape.transform().addWatcher(second, 2));
    shape.addComponent<MeshRenderer>();
    shape.addComponent<Heard>().log = &log;
    camera->transform().setPosition({20, 30, 20});
    camera->transform().setEulerAngles({90, 0, 0});
    // Run with the shape still far away, so nothing is logged and the later "s+ " can come only
    // from the move.
    frame();
    shape.transform().setPosition({20, 0.5f, 20});
    frame();
    EXPECT_EQ(log, "s+ ");
    // The watchers are locals that end with this test body, while the shape lives on in the
    // engine. Removing them keeps its transform from holding pointers to watchers that are gone.
    shape.transform().removeWatcher(first);
    shape.transform().removeWatcher(second);
}

} // namespace
