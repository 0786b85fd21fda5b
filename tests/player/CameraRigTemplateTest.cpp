/*
 * Loads a scene built around the shipped camera rig template and checks the rig as a level would
 * use it. The fixture writes the template and the scene, then the first test runs frames until the
 * rig has reached the player and checks what its camera shows. From there it switches the game to
 * View and feeds drags to the input trigger, reading the mover's target after each one. The second
 * test needs no scene: it calls SmoothFollow's registered setTarget operation the way a scene
 * event does.
 */
#include "support/ContentFixture.h"
#include "support/TempDir.h"

#include "flow/GameController.h"
#include "library/engine/Tags.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/store/Saves.h"
#include "player/AreaRestrictor.h"
#include "player/camera/CameraFitter.h"
#include "player/camera/CameraSystem.h"
#include "player/camera/SmoothFollow.h"
#include "player/camera/SmoothMoveable.h"
#include "player/input/GlobalInputTrigger.h"

#include <fstream>
#include <sstream>

using namespace Platform;
using Tessaro::Camera::CameraFitter;
using Tessaro::Camera::CameraSystem;
using Tessaro::Camera::SmoothFollow;
using Tessaro::Camera::SmoothMoveable;
using Tessaro::Game::GameController;
using Tessaro::Game::GameModes;

namespace {

// A small level that places the shipped rig and gives it its camera area, as levels do.
class CameraRigTemplateTest : public TestSupport::ContentTest {
protected:
    // Declared before saves, which is built from its path; members are destroyed in reverse order,
    // so the folder also outlives the saves.
    TestSupport::TempDir data{"camera-rig"};
    Saves saves{data.path()};

    // The template text is read from the real content directory and written again under the same
    // name, so a change to the shipped rig is tested here without a copy to keep in step.
    void SetUp() override {
        ContentTest::SetUp();
        std::ifstream shipped(std::string(TESSARO_CONTENT_DIR) + "/resources/Camera/CameraRig.template.json");
        std::stringstream text;
        text << shipped.rdbuf();
        writeTemplate("Camera/CameraRig", text.str());
        // The area is 16 units wide and deep around the origin, so it ends at 8 on X and Z. The
        // rig's AreaRestrictor gets it through an override, because the area belongs to the level
        // and not to the template.
        writeScene("Camera_Test", R"({"format": 2, "objects": [
          {"id": "game", "components": [
            {"type": "GameController"},
            {"type": "GameModeSetter", "gameMode": "Play"},
            {"type": "StartEventModule",
             "onEvent": [{"target": "game", "component": "GameModeSetter", "method": "setLevelMode"}]}]},
          {"id": "cameraArea", "layer": "Ignore Raycast",
           "components": [{"type": "Collider", "isTrigger": true, "size": [16, 10, 16]}]},
          {"id": "cameraRig", "template": "Camera/CameraRig", "position": [0, 0.5, 0],
           "overrides": {"rig": {"components": {"AreaRestrictor": {"area": "cameraArea"}}}}},
          {"id": "hero", "tag": "Player", "position": [3, 0.5, 2]}
        ]})");
    }
};

TEST_F(CameraRigTemplateTest, TheShippedRigFollowsThePlayerAndPansInsideTheLevelsArea) {
    ASSERT_EQ(load("Camera_Test"), "");
    frames(240);
    CameraSystem* system = engine.findObjectOfType<CameraSystem>();
    ASSERT_NE(system, nullptr);
    const Transform& rig = system->transform();
    EXPECT_NEAR(glm::length(rig.position() - glm::vec3(3, 0.5f, 2)), 0.0f, 1e-3f) << "following in Play";

    // The rendering camera sits behind and above the rig, looking down, where what the fitter frames
    // is in view while the rig stands at the area's centre (the origin): so the corners of that
    // window, moved as far as the rig is from there, are on the screen now.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->sceneObject().parent()->transform(), &rig);
    const glm::vec3 eye = camera->transform().position();
    EXPECT_GT(eye.y - rig.position().y, 5.0f);
    EXPECT_LT(eye.z, rig.position().z);
    EXPECT_LT(camera->transform().forward().y, -0.5f);
    // The framing is optional, so it is asserted before its extents are read.
    const auto& framing = system->sceneObject().getComponent<CameraFitter>()->framing();
    ASSERT_TRUE(framing);
    const glm::vec3 window = framing->windowExtents;
    const glm::vec2 screen = Screen::size();
    // Four corners are enough to have both signs of each axis twice. The z > 0 check demands that
    // a corner lies in front of the camera, not merely that its x and y fall within the screen.
    for (const glm::vec3 sign :
         {glm::vec3(-1, -1, -1), glm::vec3(1, 1, -1), glm::vec3(-1, 1, 1), glm::vec3(1, -1, 1)}) {
        const glm::vec3 at = camera->worldToScreenPoint(window * sign + rig.position());
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 && at.x <= screen.x && at.y <= screen.y && at.z > 0)
            << sign.x << "," << sign.y << "," << sign.z;
    }

    GameController::getInstance().setGameMode(GameModes::View);
    PointerEventData data;
    // Only the difference between the two points matters to a pan. This one is 2 units towards -Z,
    // so the target goes from z = 2 to z = 4, still inside the area.
    data.pointerPressRaycast.worldPosition = {0, -5, 0};
    data.pointerCurrentRaycast.worldPosition = {0, -5, -2};
    Tessaro::Input::GlobalInputTrigger::Instance().onPointerDrag(data);
    const SmoothMoveable& mover = *system->sceneObject().getComponent<SmoothMoveable>();
    EXPECT_NEAR(mover.getTargetPosition().z, rig.position().z + 2, 1e-4f) << "panned against the drag";
    // Measured from the same press point, this drag is 8 units towards -X and asks for x = 3 + 8 =
    // 11. The pan is refused, so x stays at the rig's 3.
    data.pointerCurrentRaycast.worldPosition = {-8, -5, 0};
    Tessaro::Input::GlobalInputTrigger::Instance().onPointerDrag(data);
    EXPECT_NEAR(mover.getTargetPosition().x, 3, 1e-3f) << "x = 11 is beyond the area's edge at 8";
}

// Scene events cannot pass an object, so their setTarget names the object to follow by its tag.
TEST_F(CameraRigTemplateTest, SceneEventsSetTheFollowTargetByTag) {
    // The operation is looked up by name and given the tag as an int, which is the path a scene
    // event takes instead of the C++ overload for a transform.
    const auto* setTarget = registry.findType("SmoothFollow")->findOperation("setTarget");
    ASSERT_NE(setTarget, nullptr);
    SmoothFollow& follow = object("rig").addComponent<SmoothFollow>();
    SceneObject& lift = object("lift");
    lift.setTag("Environment");
    setTarget->invoke(follow, static_cast<int>(Varnel::Engine::Tags::Environment));
    EXPECT_EQ(follow.target.get(), &lift.transform());
    setTarget->invoke(follow, static_cast<int>(Varnel::Engine::Tags::Enemy));
    EXPECT_EQ(follow.target.get(), &lift.transform()) << "no such object: the target stays";
}

} // namespace
