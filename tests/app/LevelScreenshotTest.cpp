#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/Screenshot.h"
#include "flow/GameController.h"
#include "platform/rendering/Camera.h"
#include "player/PlayerController.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <set>

using namespace Platform;

namespace {

struct Shot {
    Tessaro::App::Image image;
    // At a screen position (bottom-left origin); the image's rows go top-down.
    glm::ivec3 at(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int row = image.size.y - 1 - static_cast<int>(screen.y);
        const std::size_t i = (static_cast<std::size_t>(row) * image.size.x + x) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
};

// The shipped first level, as `tessaro screenshot --scene Level_0_0` draws it.
TEST(LevelScreenshotTest, TheCharacterShowsWhereItStandsBeforeAndAfterARun) {
    std::string error;
    auto screenshot = Tessaro::App::Screenshot::open({640, 360}, error);
    if (!screenshot) {
        GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
    }
    TestSupport::TempDir data("level-shot");
    Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    ASSERT_EQ(Tessaro::App::startScene(runtime.engine, "Level_0_0"), 0);

    auto isCharacterColour = [](glm::ivec3 c) { return c.x > 150 && c.y > 60 && c.y < 170 && c.z < 80; };

    Shot before{screenshot->capture(runtime.engine, 5)};
    std::set<int> colours;
    for (std::size_t i = 0; i < before.image.rgba.size(); i += 4 * 97) {
        colours.insert(before.image.rgba[i] << 16 | before.image.rgba[i + 1] << 8 | before.image.rgba[i + 2]);
    }
    EXPECT_GT(colours.size(), 2u) << "not a single colour";
    auto characterWorld = [] {
        Platform::SceneObject* player = Tessaro::Game::GameController::getInstance().getPlayer();
        return player->transform().position() + glm::vec3(0, 0.45f, 0); // its lit top face
    };
    auto onScreen = [](glm::vec3 world) { return glm::vec2(Camera::main()->worldToScreenPoint(world)); };
    const glm::vec3 start = characterWorld();
    EXPECT_TRUE(isCharacterColour(before.at(onScreen(start)))) << before.at(onScreen(start)).x;

    // The solution's first run, to the wall. At its end the character stands inside the finish, whose
    // top is level with its head: the two faces fight for the same depth there.
    Tessaro::App::playMoves(runtime.engine, {"+X"}, 1.0f / 60.0f);
    Shot after{screenshot->capture(runtime.engine, 5)};
    const glm::vec3 end = characterWorld();
    EXPECT_GT(glm::distance(end, start), 3.0f) << "the character is elsewhere";
    EXPECT_TRUE(isCharacterColour(after.at(onScreen(end))));
    // The camera follows it, so where it began is now somewhere else on the screen, and plain floor.
    EXPECT_FALSE(isCharacterColour(after.at(onScreen(start)))) << "and no longer where it began";
}

} // namespace
