/*
 * Checks two things a level platform does on the map: showing a level's coin record as lit
 * indicators, and loading its level on a click. The first fixture builds a platform with five
 * indicators and completes the first level with a chosen number of coins, and its tests count the
 * active indicators. The click fixture adds a camera and a pointer, turns world points into screen
 * clicks, and its tests mostly read the outcome from the scenes that were loaded.
 */
#include "flow/FlowFixture.h"
#include "support/PointerScene.h"

#include "elements/CoinLevelPlatform.h"
#include "platform/input/PointerInput.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Text.h"
#include "player/input/GlobalPointerHandler.h"

using namespace FlowTesting;
using namespace Platform;
using Tessaro::Game::CoinLevelPlatform;
using Tessaro::Game::LevelPlatform;

namespace {

class LevelPlatformTest : public FlowTest {
protected:
    // Level_0_0's platform with five coin indicators showing its coin record.
    CoinLevelPlatform& coinPlatform(int shownAtStart) {
        SceneObject& made = object("coins");
        // Kept inactive while the component is added and filled, so that it first becomes active
        // with its score ID and all its coins in place.
        made.setActive(false);
        auto& platform = made.addComponent<CoinLevelPlatform>();
        platform.levelID = GameModel::createLevelCoinScoreID(0, 0);
        for (int i = 0; i < 5; ++i) {
            SceneObject& coin = made.createChild("coin " + std::to_string(i));
            coin.setActive(i < shownAtStart);
            platform.coins.emplace_back(&coin);
        }
        made.setActive(true);
        return platform;
    }
    int shown(CoinLevelPlatform& platform) {
        int count = 0;
        for (auto& coin : platform.coins) {
            // Reads each coin's own flag, so the count does not depend on whether the parent is
            // active.
            count += coin->activeSelf() ? 1 : 0;
        }
        return count;
    }
    void finishLevel0WithCoins(double coins) {
        // Plays a whole run on the store alone, with no scene loaded: the coins go into the
        // temporary score, and ending the level as completed settles them into the record if they
        // beat it. It can be called again for another run.
        ASSERT_TRUE(level(0).start());
        coinScore(0).increaseTempScore(coins);
        ASSERT_TRUE(level(0).end(true));
    }
};

TEST_F(LevelPlatformTest, CoinIndicatorsShowTheRecordTruncated) {
    controller();
    // All five start active, so the 0 below shows that the platform itself cleared them.
    CoinLevelPlatform& platform = coinPlatform(5);
    frame();
    EXPECT_EQ(shown(platform), 0) << "no record yet";
    // 2.9 tells truncation from rounding, which would light three.
    finishLevel0WithCoins(2.9);
    EXPECT_EQ(shown(platform), 2);
    finishLevel0WithCoins(1); // not a record: nothing changes
    EXPECT_EQ(shown(platform), 2);
    finishLevel0WithCoins(5);
    EXPECT_EQ(shown(platform), 5);
}

TEST_F(LevelPlatformTest, TheMapShowsRecordsSetBeforeItWasLoaded) {
    controller();
    finishLevel0WithCoins(3);
    // Built after the level was finished and with no coin lit, so the three must come from reading
    // the stored record, not from hearing of a change.
    CoinLevelPlatform& platform = coinPlatform(0);
    frame();
    EXPECT_EQ(shown(platform), 3);
}

TEST_F(LevelPlatformTest, AnUnknownScoreLeavesTheIndicatorsAsTheSceneSetThem) {
    controller();
    // Four fits neither an empty record nor the single coin earned below, so it can only remain if
    // the platform leaves the indicators alone.
    CoinLevelPlatform& platform = coinPlatform(4);
    platform.levelID = "no such score";
    frame();
    finishLevel0WithCoins(1);
    EXPECT_EQ(shown(platform), 4);
}

// Clicks on the map: the main camera looks down on two platforms above the input plane.
class LevelPlatformClickTest : public LevelPlatformTest {
protected:
    void SetUp() override {
        LevelPlatformTest::SetUp();
        const TestSupport::PointerScene scene = TestSupport::PointerScene::build(engine);
        pointer = scene.pointer;
        camera = scene.camera;
    }
    LevelPlatform& platform(const std::string& level, glm::vec3 position) {
        SceneObject& made = object(level + " platform");
        made.transform().setPosition(position);
        made.addComponent<Collider>();
        // Has to be added before the LevelPlatform, which reports an error when its object has no
        // click handler, as the last test shows.
        made.addComponent<Tessaro::Input::GlobalClickHandler>();
        auto& piece = made.addComponent<LevelPlatform>();
        piece.levelID = level;
        return piece;
    }
    void clickOn(glm::vec3 world, int framesAfter = 3) {
        // Projected through the camera so that the click takes the same way from screen to world
        // as a player's. The default of three frames leaves room for the scene to swap in.
        const glm::vec3 s = camera->worldToScreenPoint(world);
        pointer->press(0, {s.x, s.y});
        pointer->release(0, {s.x, s.y});
        frames(framesAfter);
    }
    std::string activeScene() { return engine.scenes().activeScene()->name(); }
    PointerInput* pointer = nullptr;
    Camera* camera = nullptr;
};

TEST_F(LevelPlatformClickTest, AClickOnAPlatformLoadsItsLevel) {
    platform("Level_0_1", {0, 0, 0});
    platform("Level_0_2", {3, 0, 0});
    frame();
    clickOn({3, 0.5f, 0});
    EXPECT_EQ(activeScene(), "Level_0_2");
}

TEST_F(LevelPlatformClickTest, AClickBesideEveryPlatformLoadsNothing) {
    const std::string before = activeScene();
    platform("Level_0_1", {0, 0, 0});
    frame();
    clickOn({-4, 0.5f, 2});
    EXPECT_EQ(activeScene(), before);
}

// A load takes a frame to swap the scene in; clicks landing meanwhile, on the same platform or
// another, must not ask for the level again.
TEST_F(LevelPlatformClickTest, ATripleClickLoadsTheLevelOnce) {
    platform("Level_0_1", {0, 0, 0});
    platform("Level_0_2", {3, 0, 0});
    frame();
    std::vector<std::string> loaded;
    connections +=
        engine.scenes().sceneLoaded.add([&loaded](Scene& scene, LoadSceneMode) { loaded.push_back(scene.name()); });
    // With no frame run after it, this click is followed by the second within the same frame. The
    // third comes one frame later and on the other platform.
    clickOn({0, 0.5f, 0}, 0);
    clickOn({0, 0.5f, 0}, 1);
    clickOn({3, 0.5f, 0}, 5); // lands before the level's scene swaps in
    EXPECT_EQ(loaded, std::vector<std::string>{"Level_0_1"});
}

TEST_F(LevelPlatformClickTest, ALockedLevelIsNotLoadedAndTheMapSaysWhy) {
    controller();
    const std::string before = activeScene();
    SceneObject& line = object("locked message");
    // Starts hidden, so it can only be showing after the click because the platform turned it on.
    line.setActive(false);
    Text& message = line.addComponent<Text>();
    platform("Level_0_2", {0, 0, 0}).lockedMessage = &message;
    frame();
    clickOn({0, 0.5f, 0});
    ASSERT_EQ(activeScene(), before);
    EXPECT_EQ(level(2).state(), S::LevelState::Idle);
    EXPECT_TRUE(line.activeSelf());
    // IDs count from 0 and the message from 1, so Level_0_2 is named Level 3.
    EXPECT_EQ(message.getText(), "Level 3 is locked: complete Level 2 first");
    // Turns the seconds into frames at 60 a second; the two extra make up for what the cast cuts
    // off and for the frame in which the time runs out.
    frames(static_cast<int>(LevelPlatform::LOCKED_MESSAGE_SECONDS * 60) + 2);
    EXPECT_FALSE(line.activeSelf()) << "the line goes after a while";

    unlockUpTo(2);
    clickOn({0, 0.5f, 0});
    EXPECT_EQ(activeScene(), "Level_0_2");
    EXPECT_EQ(level(2).state(), S::LevelState::Running);
}

TEST_F(LevelPlatformClickTest, APlatformWithoutAClickHandlerIsRefused) {
    SceneObject& made = object("bare");
    made.addComponent<LevelPlatform>();
    // Has to hold before the next line, as calling back() on an empty list is undefined.
    ASSERT_FALSE(engine.reportedErrors().empty());
    EXPECT_NE(engine.reportedErrors().back().find("GlobalClickHandler"), std::string::npos);
}

} // namespace
