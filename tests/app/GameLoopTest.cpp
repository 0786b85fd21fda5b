/*
 * Walks the shipped content from scene to scene in one running engine, feeding taps and the back
 * key to PointerInput and stepping frames by hand. Each test starts a scene, then alternates an
 * action helper with checks on the scene's name, its panels, its music and the level's state.
 * Helpers look scene objects up afresh on every call, because a load replaces them. An input is
 * followed by frames so that the game can act on it, and panels that fade in get about twenty more
 * before their controls are tapped.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "elements/CoinLevelPlatform.h"
#include "elements/LevelPlatform.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "platform/FileText.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/TempDir.h"
#include "ui/menu/MenuController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using namespace Platform;
using Tessaro::Game::GameController;

namespace {

// Sixty steps make one second of game time, so the 20-frame waits below last a third of a second.
constexpr float Frame = 1.0f / 60.0f;

// The whole game as a player goes through it, from the home menu to the levels and back, every
// step a tap through the real hit-testing of the screen's controls or the back key.
class GameLoopTest : public ::testing::Test {
protected:
    TestSupport::TempDir data{"game-loop"};
    // Declared after data and before engine: members are built in this order and destroyed in
    // reverse, so the save folder exists before the runtime opens it and outlives it.
    Tessaro::App::Runtime runtime{{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false}};
    Engine& engine = runtime.engine;
    PointerInput* pointer = engine.findSystem<PointerInput>();
    // This initialiser runs before SetUp changes the size, so it holds the size TearDown puts
    // back. Screen's size is static and would otherwise carry over into later tests of the same
    // process.
    glm::vec2 screenBefore_ = Screen::size();

    void SetUp() override { Screen::setSize({1280, 720}); }
    void TearDown() override { Screen::setSize(screenBefore_); }

    std::string scene() { return engine.scenes().activeScene()->name(); }
    // Asked for again at each use, since the current level changes as a test moves on from
    // Level_0_0 to Level_0_1.
    Store::Level* level() { return GameController::getInstance().getCurrentLevel(); }

    // Takes the first object of that name. Destroyed ones are skipped, as they may still be
    // listed, and activity is not checked here, so that tap() can tell a hidden control from a
    // missing one.
    SceneObject& named(const std::string& name) {
        for (Transform* at : engine.findObjectsOfType<Transform>(true)) {
            if (at->sceneObject().name() == name && !at->sceneObject().isDestroyed()) {
                return at->sceneObject();
            }
        }
        // A reference cannot be null, so a missing name throws, which GoogleTest reports as a
        // failure of the running test.
        throw std::runtime_error("no object named " + name);
    }

    // Press and release come at one point with no frame between them, so nothing can read the
    // touch as a drag.
    void tapAt(glm::vec2 at) {
        pointer->press(0, at);
        pointer->release(0, at);
        engine.runFrames(2, Frame);
    }
    // A tap on the middle of a control that the screen's hit test gives to it.
    void tap(const std::string& control) {
        // The ASSERT lines below leave only this helper; the calling test goes on and fails at its
        // next check.
        SceneObject& target = named(control);
        ASSERT_TRUE(target.activeInHierarchy()) << control << " is not showing";
        const glm::vec2 at = Canvas::screenRectOf(target).center();
        // The hit test must return this very object. A panel lying over the control would get the
        // tap instead, and the test would then fail far from the cause.
        ASSERT_EQ(Canvas::raycast(at), &target) << control << " is covered";
        tapAt(at);
    }
    void back() {
        pointer->pressBack();
        engine.runFrames(2, Frame);
    }
    // Runs until the scene of that name has replaced the one showing (a reload counts), then lets
    // the panels' fades play out.
    void waitForScene(const std::string& name) {
        // Comparing the scene object as well as the name is what makes a restart of Level_0_1
        // count: the name is the same before and after. The loop gives up after 120 frames, two
        // seconds, and the name check then reports where the game stands.
        const Scene* before = engine.scenes().activeScene();
        for (int i = 0; i < 120 && (engine.scenes().activeScene() == before || scene() != name); ++i) {
            engine.runFrame(Frame);
        }
        ASSERT_EQ(scene(), name);
        engine.runFrames(20, Frame);
    }

    // Voices of the interface click started so far.
    int clicksHeard() {
        // The cast holds only while the runtime plays through the null backend, which records the
        // voices it starts.
        auto& backend = static_cast<NullAudioBackend&>(engine.findSystem<AudioSystem>()->backend());
        int clicks = 0;
        for (const auto& entry : backend.entries(NullAudioBackend::Kind::Start)) {
            clicks += entry.clip == "ui_click" ? 1 : 0;
        }
        return clicks;
    }

    // The named object must carry a Text component, as the result of the lookup is used unchecked.
    std::string text(const std::string& name) { return named(name).getComponent<Text>()->getText(); }

    // The order of the names counts, because expectScreen compares whole vectors.
    std::vector<std::string> panels() { return Tessaro::App::panelsFadedIn().get<std::vector<std::string>>(); }
    std::string music() {
        // With no music the value is JSON null, and reading that as a string would throw; "none"
        // gives a readable mismatch instead.
        const nlohmann::json playing = Tessaro::App::musicPlaying();
        return playing.is_null() ? "none" : playing.get<std::string>();
    }
    // Both checks are EXPECT, so one wrong screen reports its panels and its track together.
    void expectScreen(const std::vector<std::string>& shown, const std::string& track) {
        EXPECT_EQ(panels(), shown) << "in " << scene();
        EXPECT_EQ(music(), track) << "in " << scene();
    }

    // Platforms stand in the world, not on a canvas, so the tap point is the platform's position
    // projected through the main camera.
    void tapPlatform(const std::string& levelID) {
        for (Tessaro::Game::LevelPlatform* platform : engine.findObjectsOfType<Tessaro::Game::LevelPlatform>()) {
            if (platform->getLevelID() == levelID) {
                const glm::vec3 s = Camera::main()->worldToScreenPoint(platform->transform().position());
                tapAt({s.x, s.y});
                return;
            }
        }
        FAIL() << "no platform for " << levelID;
    }
    void playSolution(const std::string& levelID) {
        // The moves come from the solution shipped with the level, so a changed level needs a
        // matching solution file for this test to pass.
        const std::optional<std::string> moves =
            readAtMost(std::string(TESSARO_SHIPPED_CONTENT_DIR) + "/solutions/" + levelID + ".moves", 100000);
        ASSERT_TRUE(moves);
        Tessaro::App::playMoves(engine, Tessaro::App::parseMoves(*moves), Frame);
    }
};

// One long session in which each stage starts from the state the one before left, so a failure
// early on can bring down the checks after it.
TEST_F(GameLoopTest, FromTheHomeMenuThroughTwoLevelsAndBackHomeWithTheirMenusAndMusic) {
    ASSERT_EQ(Tessaro::App::startScene(engine, "Boot"), 0);
    engine.runFrames(20, Frame);
    expectScreen({"Home Menu"}, "menu_theme");

    tap("Play Button");
    waitForScene("World_0");
    expectScreen({"World Menu"}, "world_theme");

    tapPlatform("Level_0_0");
    waitForScene("Level_0_0");
    expectScreen({"Level Menu"}, "level_theme");
    EXPECT_EQ(text("Level Number"), "Level 1");
    EXPECT_EQ(text("Level Coins"), "Coins 0 / 1") << "the level holds one coin";
    // The coin is reported straight to the controller rather than walked into; the frame after it
    // lets the label catch up.
    GameController::getInstance().collectedCoin();
    engine.runFrame(Frame);
    EXPECT_EQ(text("Level Coins"), "Coins 1 / 1");

    playSolution("Level_0_0");
    ASSERT_EQ(level()->state(), Store::LevelState::Completed);
    EXPECT_EQ(scene(), "Level_0_0") << "the dialog, not the map, follows the finish";
    // The dialog is expected here before its fade has played, so the list names a panel as soon as
    // it is on its way in.
    expectScreen({"Level Menu", "Level Ended Dialog"}, "level_theme");
    engine.runFrames(20, Frame); // the dialog's fade

    tap("Next Button");
    waitForScene("Level_0_1");
    expectScreen({"Level Menu"}, "level_theme");
    EXPECT_EQ(level()->state(), Store::LevelState::Running);

    tap("Pause Button");
    EXPECT_EQ(level()->state(), Store::LevelState::Paused);
    expectScreen({"Level Menu", "Pause Panel"}, "level_theme");
    back(); // the pause panel's back resumes
    EXPECT_EQ(level()->state(), Store::LevelState::Running);
    expectScreen({"Level Menu"}, "level_theme");
    back(); // the level's back pauses
    EXPECT_EQ(level()->state(), Store::LevelState::Paused);
    // Lets the pause panel finish fading before its restart button is tapped.
    engine.runFrames(20, Frame);

    tap("Pause Restart Button");
    waitForScene("Level_0_1");
    expectScreen({"Level Menu"}, "level_theme");
    EXPECT_EQ(level()->state(), Store::LevelState::Running);

    tap("Pause Button");
    engine.runFrames(20, Frame);
    expectScreen({"Level Menu", "Pause Panel"}, "level_theme");
    tap("Pause Map Button");
    waitForScene("World_0");
    expectScreen({"World Menu"}, "world_theme");
    // Looked up by its ID in the saved progress, because on the map it is no longer the level
    // being played. Ended is distinct from Completed, which the solved level reached above.
    EXPECT_EQ(runtime.saves->progress().findLevel("Level_0_1")->state(), Store::LevelState::Ended)
        << "leaving a paused level ends it";

    back();
    waitForScene("Boot");
    expectScreen({"Home Menu"}, "menu_theme");
    // Checked between the two back presses, so the first is shown to lead home without also asking
    // to quit.
    EXPECT_FALSE(engine.application().quitRequested());
    back();
    EXPECT_TRUE(engine.application().quitRequested()) << "only the home menu's back leaves the game";
}

TEST_F(GameLoopTest, TheMapsShopSellsARevivePricedByTheStoreAndRefusesWhatTheCoinsDoNotCover) {
    ASSERT_EQ(Tessaro::App::startScene(engine, "World_0"), 0);
    engine.runFrames(20, Frame);
    auto& store = runtime.saves->progress();
    const std::string coins = Tessaro::GameStoreAssets::COIN_CURRENCY_ID;
    const std::string revives = Tessaro::GameStoreAssets::REVIVE_ID;
    // One coin more than a single revive costs. With the price of 5 that the labels below show, 6
    // coins pay for the first purchase and leave 1, which is too few for the second.
    store.give(coins, Tessaro::GameStoreAssets::REVIVE_COIN_PRICE + 1);
    // The later checks compare with this count, so they do not depend on how many revives a new
    // save starts with.
    const int revivesBefore = store.balance(revives);

    tap("Shop Button");
    engine.runFrames(20, Frame);
    expectScreen({"World Menu", "Shop"}, "world_theme");
    // The count runs from the start of the scene, so it has to be read before any further tap adds
    // a click.
    EXPECT_EQ(clicksHeard(), 1) << "the interface click";
    tap("Buy Revive Button");
    EXPECT_EQ(store.balance(coins), 1);
    EXPECT_EQ(store.balance(revives), revivesBefore + 1);
    tap("Buy Revive Button");
    EXPECT_EQ(store.balance(coins), 1) << "refused";
    EXPECT_EQ(store.balance(revives), revivesBefore + 1);
    EXPECT_EQ(named("Shop Message").getComponent<Text>()->getText(), "Not enough coins: a revive costs 5 Coins");
    engine.runFrames(2, Frame);
    // The store's balances were checked above; these labels show that the map and the open shop
    // both follow them.
    EXPECT_EQ(text("worldBalancesCoins"), "Coins 1");
    EXPECT_EQ(text("worldBalancesMagicCubes"), "Magic cubes 0");
    EXPECT_EQ(text("worldBalancesRevives"), "Revives " + std::to_string(revivesBefore + 1));
    EXPECT_EQ(text("shopBalancesRevives"), "Revives " + std::to_string(revivesBefore + 1));
    // The price line is made of two labels, joined here with a space so that it can be compared as
    // one sentence.
    EXPECT_EQ(text("shopPriceAmount") + " " + text("shopPricePrice"), "Buy 1 revive for 5 Coins");

    back();
    expectScreen({"World Menu"}, "world_theme");
    EXPECT_EQ(scene(), "World_0") << "the shop's back closes the shop only";
}

// World 1 has a level behind each of its ten platforms; a platform whose level is not made yet (the
// next world's) says "coming soon" and a tap on it loads nothing.
TEST_F(GameLoopTest, EveryPlatformHasItsLevelAndAComingSoonOneLoadsNothing) {
    // Done before the map starts, so that no platform is held back by a level that has not been
    // won.
    runtime.saves->progress().openEveryGateForSession();
    ASSERT_EQ(Tessaro::App::startScene(engine, "World_0"), 0);
    engine.runFrames(5, Frame);
    int levels = 0;
    for (const Tessaro::Game::LevelPlatform* platform : engine.findObjectsOfType<Tessaro::Game::LevelPlatform>()) {
        // The search also returns coin platforms, since they are level platforms too; they add 0,
        // so only the plain ones make up the ten.
        levels += dynamic_cast<const Tessaro::Game::CoinLevelPlatform*>(platform) ? 0 : 1;
    }
    EXPECT_EQ(levels, 10) << "ten platforms, each with its level";

    // Placed by hand, because the map has no such platform of its own; the count of one card at
    // the end confirms both.
    SceneObject& soon = runtime.loader.instantiate("Pieces/ComingSoonPlatform", *engine.scenes().activeScene());
    soon.transform().setPosition({0.0f, 0.2f, 2.6f});
    engine.runFrames(5, Frame);
    int cards = 0;
    for (Transform* at : engine.findObjectsOfType<Transform>()) {
        if (at->sceneObject().name() == "Coming Soon") {
            ++cards;
            // The card sits two levels below the platform's root, so the tap aims at its
            // grandparent's position rather than at the card.
            const glm::vec3 s =
                Camera::main()->worldToScreenPoint(at->sceneObject().parent()->parent()->transform().position());
            tapAt({s.x, s.y});
            // Half a second, enough for a scene load to show itself if the tap had started one.
            engine.runFrames(30, Frame);
            EXPECT_EQ(scene(), "World_0");
        }
    }
    // Without this count the test would pass even if no card were found and the loop body never
    // ran.
    EXPECT_EQ(cards, 1);
}

} // namespace
