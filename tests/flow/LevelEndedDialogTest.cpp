/*
 * Plays the failed end of a level and works the panel that follows it, with taps sent through the
 * pointer input and results read from the store, the player and the visible texts. The fixture
 * starts from the OpenEdge scene; run and dieAtTheEdge bring the character to its fall,
 * waitForPanel steps past the delay, and tap presses a button. Objects are looked up by name at
 * each call, so the helpers still work once a restart has replaced the scene. The last two tests
 * skip the fall and end the level through GameController directly.
 */
#include "elements/ShippedLevelFixture.h"

#include "flow/GameStoreAssets.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scripting/effector/AbstractEffector.h"
#include "scripting/presence/Fadeable.h"
#include "ui/menu/MenuController.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Platform::SceneObject;
using Tessaro::GameStoreAssets;
using Tessaro::Game::GameController;
namespace S = Platform::Store;

// The shipped level base over an L of floor with no walls: a run along +X from the spawn stops at
// the wall block at x = 4, and a run along +Z from there takes the coin at z = 2 and leaves the
// floor at z = 4.5, into the kill volume under the level.
const char* const OpenEdge = R"({"format": 2, "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "stop", "template": "Blocks/Wall", "position": [4, 0.5, 0]},
    {"id": "coin", "template": "Pieces/Coin", "position": [3, 0.5, 2]}],
  "grids": [{"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"},
             "layers": [["...#", "...#", "...#", "...#", "####"]]}]})";

class LevelEndedDialogTest : public TestSupport::ShippedLevelTest {
protected:
    LevelEndedDialogTest() : ShippedLevelTest(OpenEdge) {}

    // Read while the fixture is constructed, so it holds the size from before SetUp changes it.
    // The size is set through a static call and outlives the test, which is why TearDown puts this
    // value back.
    glm::vec2 screenBefore_ = Platform::Screen::size();

    void SetUp() override {
        // The screen size and the pointer system are in place before the base SetUp runs, so
        // whatever that builds already finds a portrait screen and a pointer to listen to.
        Platform::Screen::setSize({360, 640});
        engine.addSystem<Platform::PointerInput>();
        ShippedLevelTest::SetUp();
        finishes_ +=
            GameController::onLevelFinished.add([this](S::Level&, bool completed) { finishes.push_back(completed); });
    }
    void TearDown() override { Platform::Screen::setSize(screenBefore_); }

    std::vector<bool> finishes; // completed, per onLevelFinished
    // Holds the listener that writes into finishes. Declared after the vector, it is destroyed
    // before it.
    Platform::Connections finishes_;

    S::ProgressStore& store() { return saves.progress(); }
    S::Level& level() { return *store().findLevel("Level_0_0"); }
    // Coins collected in the level's current run, from the score's temporary value. This is not
    // the coin balance, which is what a revive is bought with.
    double coins() { return store().findScore("Level_0_0_level_coin_score_ID")->tempScore(); }
    int revives() { return store().balance(GameStoreAssets::REVIVE_ID); }
    glm::vec3 position() { return player()->transform().position(); }

    // Must reach inactive objects too, since the tests ask for buttons they expect to be hidden;
    // that is what the true argument is for. The first object with the name wins, and a missing
    // one throws with its name instead of handing back a null that would crash the test later.
    SceneObject& named(const std::string& name) {
        for (Platform::Transform* at : engine.findObjectsOfType<Platform::Transform>(true)) {
            if (at->sceneObject().name() == name) {
                return at->sceneObject();
            }
        }
        throw std::runtime_error("no object named " + name);
    }
    SceneObject& panel() { return named("Level Ended Dialog"); }
    SceneObject& buyButton() { return named("Buy Revive Button"); }
    SceneObject& reviveButton() { return named("Revive Button"); }
    SceneObject& restartButton() { return named("Restart Button"); }
    SceneObject& noReviveNote() { return named("No Revive Note"); }
    std::string reviveLabel() { return named("reviveLabel").getComponent<Platform::Text>()->getText(); }
    // A panel is shown while faded in, anything else while active.
    bool shown(SceneObject& object) {
        // Where a Fadeable is found it decides alone, and the object's active state is not looked
        // at.
        if (const Tessaro::Fadeable* fadeable = Tessaro::UI::fadeableOf(object)) {
            return fadeable->isFadedIn();
        }
        return object.activeInHierarchy();
    }
    // Past the pause that lets the killed effect be seen before the panel.
    void waitForPanel() { frames(90); }

    // A tap at the middle of the control, as a thumb gives it.
    void tap(SceneObject& control) {
        // The centre is worked out at each call, so it follows the present layout. Press and
        // release use the same pointer and point with no frame between them, which makes a click
        // and not a drag; the one frame afterwards lets the click take effect before the caller
        // checks it.
        const glm::vec2 at = Platform::Canvas::screenRectOf(control).center();
        Platform::PointerInput& pointer = *engine.findSystem<Platform::PointerInput>();
        pointer.press(0, at);
        pointer.release(0, at);
        frame();
    }
    // Runs until the character stands still again or has died.
    void run(glm::vec3 direction) {
        player()->startWalk(direction);
        // Both conditions are needed: a character that has stopped walking may still not be ready
        // for its next run. The 300 frames only cap a run that never settles, and reaching the cap
        // reports nothing, so callers assert the outcome themselves.
        for (int i = 0; i < 300 && !player()->isKilled() && (player()->isWalking() || !player()->canStartRun()); ++i) {
            frame();
        }
    }
    // Along +X to the wall, then +Z off the edge with the coin on the way.
    void dieAtTheEdge() {
        // A failed ASSERT leaves only this helper, not the test that called it. The callers then
        // wait for the panel and assert that it is shown, which stops them as well.
        run({1, 0, 0});
        ASSERT_TRUE(player()->canStartRun()) << "stopped at the wall";
        run({0, 0, 1});
        ASSERT_TRUE(player()->isKilled());
    }
};

TEST_F(LevelEndedDialogTest, AFallEndsTheLevelFailedAndARevivePutsTheCharacterWhereItsLastRunBegan) {
    int effects = 0;
    const Platform::Connection counted = player()->killedEffector->getOnStart().addListener([&] { ++effects; });
    EXPECT_FALSE(shown(panel())) << "hidden while playing";
    run({1, 0, 0});
    // Taken at the wall, between the two runs. The wall block sits at x = 4, so the character
    // stops near x = 3, far enough from the spawn at x = 0 for the revive check below to tell the
    // two places apart.
    const glm::vec3 runStart = position();
    ASSERT_GT(runStart.x, 2.9f);
    run({0, 0, 1});

    ASSERT_TRUE(player()->isKilled());
    const glm::vec3 died = position();
    // The floor blocks are placed at y = -0.5, so -1.5 is a whole unit beneath them.
    EXPECT_LT(died.y, -1.5f) << "died below the floor";
    EXPECT_EQ(level().state(), S::LevelState::Ended);
    EXPECT_EQ(finishes, std::vector<bool>{false}) << "one failed end for both colliders entering";
    EXPECT_EQ(effects, 1);
    EXPECT_TRUE(player()->isFrozen());
    EXPECT_FALSE(shown(panel())) << "the killed effect plays first";
    waitForPanel();
    ASSERT_TRUE(shown(panel()));
    EXPECT_TRUE(shown(reviveButton()));
    EXPECT_FALSE(shown(noReviveNote()));
    EXPECT_TRUE(shown(restartButton()));
    EXPECT_EQ(reviveLabel(), "Revive (5 left)");

    tap(reviveButton());
    EXPECT_EQ(level().state(), S::LevelState::Running);
    EXPECT_EQ(revives(), 4) << "one revive spent";
    EXPECT_EQ(coins(), 1) << "the coin taken before the fall counts again";
    EXPECT_FALSE(player()->isKilled());
    EXPECT_NEAR(glm::distance(position(), runStart), 0.0f, 1e-3f) << "where the fatal run began, not the spawn";
    EXPECT_FALSE(shown(panel()));

    // More frames after the revive show that it holds: the character is not killed again, no
    // second revive is spent and no second end is reported.
    frames(30);
    EXPECT_TRUE(player()->canStartRun()) << "it plays on";
    EXPECT_EQ(revives(), 4) << "nothing more spent";
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(LevelEndedDialogTest, WithNoReviveLeftButCoinsEnoughOneIsBoughtForItsPriceAndThenRevives) {
    // Takes the whole balance, whatever the first-run grant was, so the revive button has nothing
    // to offer.
    store().take(GameStoreAssets::REVIVE_ID, revives());
    // At the price of 5 shown on the button, this gives 7 coins, of which 2 are left after the
    // purchase. The coin picked up on the way to the edge must not reach the balance, as the level
    // failed; if it did, 3 would be left.
    store().give(GameStoreAssets::COIN_CURRENCY_ID, GameStoreAssets::REVIVE_COIN_PRICE + 2);
    dieAtTheEdge();
    waitForPanel();
    ASSERT_TRUE(shown(panel()));
    EXPECT_FALSE(shown(reviveButton()));
    ASSERT_TRUE(shown(buyButton()));
    EXPECT_FALSE(shown(noReviveNote()));
    EXPECT_EQ(named("buyRevivePriceAmount").getComponent<Platform::Text>()->getText(), "Buy 1 revive");
    EXPECT_EQ(named("buyRevivePricePrice").getComponent<Platform::Text>()->getText(), "for 5 Coins");

    tap(buyButton());
    EXPECT_EQ(store().balance(GameStoreAssets::COIN_CURRENCY_ID), 2) << "the store's price spent";
    EXPECT_EQ(revives(), 1);
    // The tap has already run one frame; this one gives the panel time to swap the buy button for
    // the revive button.
    frame();
    EXPECT_FALSE(shown(buyButton()));
    ASSERT_TRUE(shown(reviveButton()));
    EXPECT_EQ(reviveLabel(), "Revive (1 left)");
    tap(reviveButton());
    EXPECT_EQ(level().state(), S::LevelState::Running);
    EXPECT_EQ(revives(), 0);
    EXPECT_FALSE(shown(panel()));
}

TEST_F(LevelEndedDialogTest, WithNoReviveLeftAndTooFewCoinsOnlyRestartAndMapAreOfferedAndRestartStartsAfresh) {
    store().take(GameStoreAssets::REVIVE_ID, revives());
    store().take(GameStoreAssets::COIN_CURRENCY_ID, store().balance(GameStoreAssets::COIN_CURRENCY_ID));
    // With the old balance cleared, this leaves 4 coins against a price of 5, the largest whole
    // amount that still buys nothing.
    store().give(GameStoreAssets::COIN_CURRENCY_ID, GameStoreAssets::REVIVE_COIN_PRICE - 1);
    dieAtTheEdge();
    waitForPanel();
    ASSERT_TRUE(shown(panel()));
    EXPECT_FALSE(shown(reviveButton()));
    EXPECT_FALSE(shown(buyButton()));
    EXPECT_TRUE(shown(noReviveNote()));
    EXPECT_TRUE(shown(restartButton()));
    EXPECT_TRUE(shown(named("Failed Map Button")));

    // A Ref can still be asked about its object after the restart has destroyed it, where a plain
    // reference would dangle. It is what proves that the scene was replaced and not just reset.
    const Platform::Ref<SceneObject> oldPlayer(player()->sceneObject());
    tap(restartButton());
    frames(2); // the reload completes
    ASSERT_TRUE(oldPlayer.isDestroyed()) << "a new scene";
    ASSERT_NE(player(), nullptr);
    EXPECT_EQ(level().state(), S::LevelState::Running);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(revives(), 0);
    EXPECT_NEAR(glm::distance(position(), glm::vec3(0, 0.5f, 0)), 0.0f, 1e-3f) << "at the spawn";
    EXPECT_FALSE(player()->isKilled());
    EXPECT_FALSE(shown(panel()));
}

// What the dialog shows follows the level and the revive balance as they change, however they do.
TEST_F(LevelEndedDialogTest, ThePanelShowsOnlyForAFailedLevelAndCountsTheRevivesLeft) {
    GameController& flow = GameController::getInstance();
    // change is a plain function pointer, so its lambdas cannot capture and get the controller and
    // the store as arguments. The label is compared only in rows where revive is true.
    struct Case {
        const char* what;
        void (*change)(GameController&, S::ProgressStore&);
        bool panel;
        bool revive;
        const char* label;
    };
    // The rows are steps of one sequence, each starting from what the row before left, so their
    // order matters. The revives go from 5 to 6 with the one bought, to 1 when five are taken, and
    // to 0 when revivePlayer spends the last, which is why the next failure offers none.
    const Case cases[] = {
        {"running", [](GameController&, S::ProgressStore&) {}, false, false, ""},
        {"paused", [](GameController& c, S::ProgressStore&) { c.pauseCurrentLevel(); }, false, false, ""},
        {"resumed", [](GameController& c, S::ProgressStore&) { c.resumeCurrentLevel(); }, false, false, ""},
        {"failed", [](GameController& c, S::ProgressStore&) { c.finishCurrentLevel(false); }, true, true,
         "Revive (5 left)"},
        {"a revive bought", [](GameController&, S::ProgressStore& s) { s.give(GameStoreAssets::REVIVE_ID, 1); }, true,
         true, "Revive (6 left)"},
        {"all but one spent", [](GameController&, S::ProgressStore& s) { s.take(GameStoreAssets::REVIVE_ID, 5); }, true,
         true, "Revive (1 left)"},
        {"revived", [](GameController& c, S::ProgressStore&) { c.revivePlayer(); }, false, false, ""},
        {"failed with none left (and no coins)",
         [](GameController& c, S::ProgressStore& s) {
             // Without coins the buy button cannot take the place of the note, which the loop
             // expects whenever a failed level offers no revive.
             s.take(GameStoreAssets::COIN_CURRENCY_ID, s.balance(GameStoreAssets::COIN_CURRENCY_ID));
             c.finishCurrentLevel(false);
         },
         true, false, ""},
        {"completed after a restart",
         [](GameController& c, S::ProgressStore&) {
             c.reloadCurrentLevelScene();
             // Lets the reload finish before the new run is completed. The lambda cannot reach the
             // fixture's frames(), so it steps the engine itself.
             Platform::engine().runFrames(10, 1.0f / 60.0f);
             c.finishCurrentLevel(true);
         },
         true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(flow, store());
        // Waits in the rows that expect no panel too, so one that came up late would be caught.
        waitForPanel();
        EXPECT_EQ(shown(panel()), c.panel);
        EXPECT_EQ(shown(reviveButton()), c.revive);
        // The panel also comes up for a completed level, with its own part showing; the note is
        // checked only for a failed one.
        if (c.panel && !shown(named("Completed Part"))) {
            EXPECT_EQ(shown(noReviveNote()), !c.revive);
        }
        if (c.revive) {
            EXPECT_EQ(reviveLabel(), c.label);
        }
    }
}

// Thumb-sized on a phone held either way: at least 48 pixels high, and well inside the screen.
TEST_F(LevelEndedDialogTest, TheButtonsAreThumbSizedOnTallAndWideScreens) {
    GameController::getInstance().finishCurrentLevel(false);
    waitForPanel();
    for (const glm::vec2 screen : {glm::vec2(360, 640), glm::vec2(640, 360)}) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        // Changed while the panel is already up, and no frame runs before the rectangles are read,
        // so they have to follow the current screen size at once.
        Platform::Screen::setSize(screen);
        for (SceneObject* button : {&reviveButton(), &restartButton()}) {
            const Platform::ScreenRect rect = Platform::Canvas::screenRectOf(*button);
            EXPECT_GE(rect.size.y, 48.0f);
            // At the least height allowed, 48, this asks for a width of 144.
            EXPECT_GE(rect.size.x, 3 * rect.size.y);
            EXPECT_GE(rect.position.x, 0.0f);
            EXPECT_GE(rect.position.y, 0.0f);
            EXPECT_LE(rect.max().x, screen.x);
            EXPECT_LE(rect.max().y, screen.y);
        }
    }
}

} // namespace
