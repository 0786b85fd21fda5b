/*
 * Drives scene loads, level outcomes, game mode changes and store changes, and checks which event
 * modules raise in answer. The fixture puts a module on an object that outlives scene loads and
 * adds a listener that appends the module's name to one shared list; a test performs a step, then
 * empties the list and compares the names. Because the list is shared, whatever a step leaves
 * untaken shows up in the next comparison. Some modules hear nothing before their start step, so
 * their tests run a frame before the first change that counts. Further tests cover listener
 * clean-up and a module whose set-up fails.
 */
#include "flow/FlowFixture.h"

#include "flow/eventmodule/BalanceChangedEventModule.h"
#include "flow/eventmodule/GameModeChangedEventModule.h"
#include "flow/eventmodule/LevelChangedEventModule.h"
#include "flow/eventmodule/LevelFinishedEventModule.h"
#include "flow/eventmodule/LevelLoadedEventModule.h"
#include "flow/eventmodule/SceneLoadEventModule.h"
#include "flow/eventmodule/ScoreChangedEventModule.h"
#include "flow/eventmodule/WorldChangedEventModule.h"
#include "flow/eventmodule/WorldLoadedEventModule.h"
#include "flow/eventmodule/WorldStateChangedEventModule.h"
#include "flow/provider/ScoreProvider.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/provider/WorldProvider.h"
#include "support/Character.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace FlowTesting {
namespace {

using Lines = std::vector<std::string>;
using Tessaro::EventModule::AbstractEventModule;
using Tessaro::EventModule::BalanceChangedEventModule;
using Tessaro::EventModule::SceneLoadEventModule;
using Tessaro::EventModule::ScoreChangedEventModule;
using Tessaro::EventModule::WorldStateChangedEventModule;
using Tessaro::Game::EventModule::GameModeChangedEventModule;
using Tessaro::Game::EventModule::LevelChangedEventModule;
using Tessaro::Game::EventModule::LevelFinishedEventModule;
using Tessaro::Game::EventModule::LevelLoadedEventModule;
using Tessaro::Game::EventModule::WorldChangedEventModule;
using Tessaro::Game::EventModule::WorldLoadedEventModule;
using Tessaro::Provider::ScoreProvider;
using Tessaro::Provider::VirtualItemProvider;
using Tessaro::Provider::WorldProvider;

// Modules on objects that survive the loads of a test; each raise writes the module's name to lines.
class GameStateEventModulesTest : public FlowTest {
protected:
    // Names are appended in the order the events arrive, so comparing the whole list checks the
    // order of raises as well as who raised.
    Lines lines;

    // The base set-up runs first, then controller(), so test bodies can go straight to
    // GameController::getInstance().
    void SetUp() override {
        FlowTest::SetUp();
        controller();
    }
    // Configured inside a build scope, as a scene file would be: modules that subscribe at creation
    // read their flags then.
    template <class T>
    T& module(const std::string& name, const std::function<void(T&)>& configure = {}) {
        // The scope stays open until the function returns, so configure runs inside it. Fields
        // that a caller assigns through the returned reference are set after it has closed; a flag
        // that a module reads at creation must therefore go through configure.
        Platform::Engine::BuildScope scope(engine);
        Platform::SceneObject& holder = object(name);
        holder.markSurvivesLoads();
        T& made = holder.addComponent<T>();
        // An empty std::function converts to false. Without this check the default argument would
        // throw std::bad_function_call when called.
        if (configure) {
            configure(made);
        }
        watch(made, name);
        return made;
    }
    // The name is captured by copy because the listener runs after the caller's string may be
    // gone. It also captures this to reach the list, so the connection stored in connections must
    // not outlive the fixture.
    void watch(AbstractEventModule& made, const std::string& name) {
        connections += made.getEvent().addListener([this, name] { lines.push_back(name); });
    }
    // A provider of a fixed world or level, or (with an empty identifier) of the current level.
    Platform::Ref<WorldProvider> provider(const std::string& identifier = "") {
        Platform::SceneObject& holder = object("provider " + identifier);
        holder.markSurvivesLoads();
        auto& made = holder.addComponent<WorldProvider>();
        // Written in both cases because a new WorldProvider starts with this flag set, and a set
        // flag wins over worldID: left alone, provider("World_0") would ask for the current level
        // instead.
        made.currentLevel = identifier.empty();
        made.worldID = identifier;
        return Platform::Ref<WorldProvider>(&made);
    }
    // Hands out the collected names and leaves the list empty, so each comparison covers just the
    // events since the previous take.
    Lines take() { return std::exchange(lines, {}); }
};

// Mixes modules tied to one world or level with independent ones, then walks through a world, two
// levels and the menu. The module for World_1 is there to stay silent, since that world is not
// loaded here.
TEST_F(GameStateEventModulesTest, ControllerModulesRaiseForTheWorldOrLevelTheirProviderNames) {
    // Since C++17 the right side of an assignment is evaluated first, so the provider object is
    // created before the module that refers to it.
    module<LevelLoadedEventModule>("levelLoaded current").worldProvider = provider();
    module<LevelChangedEventModule>("levelChanged Level_0_1").worldProvider = provider("Level_0_1");
    module<LevelLoadedEventModule>("levelLoaded any").levelIndependent = true;
    auto& worldChanged = module<WorldChangedEventModule>("worldChanged World_0");
    worldChanged.worldProvider = provider("World_0");
    module<WorldLoadedEventModule>("worldLoaded any").worldIndependent = true;
    module<WorldLoadedEventModule>("worldLoaded World_1").worldProvider = provider("World_1");
    unlockUpTo(1);

    // A new current world gives a change and then a load, in that order. The World_1 module is
    // asked too but its provider names another world.
    load("World_0");
    EXPECT_EQ(take(), (Lines{"worldChanged World_0", "worldLoaded any"}));
    // The levelChanged module names Level_0_1, so it stays silent here and first raises on the
    // next load.
    load("Level_0_0");
    EXPECT_EQ(take(), (Lines{"levelLoaded current", "levelLoaded any"})) << "the world stays the same";
    load("Level_0_1");
    EXPECT_EQ(take(), (Lines{"levelChanged Level_0_1", "levelLoaded current", "levelLoaded any"}));
    load("Menu");
    EXPECT_EQ(take(), Lines{});
}

// The modules live in the level scene itself rather than on a surviving object, so they have to be
// listening by the time the load that created them is announced.
TEST_F(GameStateEventModulesTest, ModulesInALevelSceneHearThatScenesOwnLoad) {
    // Built with the scene, before the controller handles its load.
    engine.scenes().registerScene("Level_0_0", [this](Platform::Scene& scene) {
        TestSupport::buildCharacter(scene, {0, 0, 0});
        Platform::SceneObject& holder = scene.createObject("Level Modules");
        // Left with its default flags, the provider names the current level, which is the one
        // being loaded.
        auto& current = holder.addComponent<WorldProvider>();
        holder.addComponent<LevelLoadedEventModule>().worldProvider = Platform::Ref<WorldProvider>(&current);
        auto& anyLevel = holder.addComponent<SceneLoadEventModule>();
        anyLevel.sceneName = "Level_";
        anyLevel.isContainment = true;
        // Fetched again from the holder because the chained assignment above yields the provider
        // reference and not the module.
        watch(*holder.getComponent<LevelLoadedEventModule>(), "levelLoaded");
        watch(anyLevel, "sceneLoaded");
    });
    load("Level_0_0");
    EXPECT_EQ(take(), (Lines{"levelLoaded", "sceneLoaded"}));
    // Every load runs the builder again and so brings new modules with new listeners. Exactly one
    // entry per name shows that the modules of the previous copy do not raise as well.
    load("Level_0_0");
    EXPECT_EQ(take(), (Lines{"levelLoaded", "sceneLoaded"})) << "again for the next copy of the scene";
}

// Each row builds one module, loads the same four scenes and joins the names of those that made it
// raise. The inverse rows must give exactly the scenes that the matching plain rows leave out.
TEST_F(GameStateEventModulesTest, SceneLoadMatchesByNameOrContainmentAndCanInvert) {
    struct Case {
        std::string sceneName;
        bool isContainment, inverse;
        std::string raisedFor;
    };
    // Without containment the whole name has to match, so "Level_" alone matches none of the four
    // scenes, while with containment it matches both levels.
    const Case table[] = {
        {"Level_", true, false, "Level_0_0 Level_0_1"},
        {"Level_", true, true, "Menu World_0"},
        {"Level_", false, false, ""},
        {"World_0", false, false, "World_0"},
        {"World_0", false, true, "Menu Level_0_0 Level_0_1"},
    };
    for (const Case& c : table) {
        // The filter fields are passed through configure, so they are in place before the build
        // scope closes.
        auto& made = module<SceneLoadEventModule>(c.sceneName, [&](SceneLoadEventModule& m) {
            m.sceneName = c.sceneName;
            m.isContainment = c.isContainment;
            m.inverse = c.inverse;
        });
        std::string raisedFor;
        // The loop variable is a std::string, not a const char*, so that the separator can be
        // joined to it below: after both levels the text reads "Level_0_0 Level_0_1".
        for (const std::string scene : {"Menu", "World_0", "Level_0_0", "Level_0_1"}) {
            load(scene);
            if (!take().empty()) {
                raisedFor += (raisedFor.empty() ? "" : " ") + scene;
            }
        }
        EXPECT_EQ(raisedFor, c.raisedFor)
            << c.sceneName << " containment " << c.isContainment << " inverse " << c.inverse;
        // The holder survives scene loads, so it has to be destroyed by hand. Otherwise this row's
        // module would go on writing into the list during the next row.
        engine.destroy(made.sceneObject());
        frame();
    }
}

// Runs each combination of the two outcome flags through one failed and one completed finish, then
// checks the filter by level separately.
TEST_F(GameStateEventModulesTest, LevelFinishedFiltersByLevelAndOutcome) {
    struct Case {
        bool onlyCompleted, onlyNotCompleted;
        bool raisesOnCompleted, raisesOnFailed;
    };
    // Setting both flags filters nothing, just like setting neither: the last row expects a raise
    // for either outcome.
    const Case table[] = {
        {false, false, true, true}, {true, false, true, false}, {false, true, false, true}, {true, true, true, true}};
    for (const Case& c : table) {
        auto& made = module<LevelFinishedEventModule>("finished", [&](LevelFinishedEventModule& m) {
            m.worldProvider = provider();
            m.onlyCompleted = c.onlyCompleted;
            m.onlyNotCompleted = c.onlyNotCompleted;
        });
        GameController& flow = GameController::getInstance();
        load("Level_0_0");
        flow.finishCurrentLevel(false);
        EXPECT_EQ(take().size(), c.raisesOnFailed ? 1u : 0u) << c.onlyCompleted << c.onlyNotCompleted;
        // The level is loaded again because the first finish has already ended it; the second
        // outcome needs a running level of its own.
        load("Level_0_0");
        flow.finishCurrentLevel(true);
        EXPECT_EQ(take().size(), c.raisesOnCompleted ? 1u : 0u) << c.onlyCompleted << c.onlyNotCompleted;
        engine.destroy(made.sceneObject());
        frame();
    }

    // Level_0_0 is the one finished below, so the module tied to Level_0_1 must keep quiet while
    // the independent one raises.
    auto& otherLevel = module<LevelFinishedEventModule>("Level_0_1 finished");
    otherLevel.worldProvider = provider("Level_0_1");
    auto& anyLevel = module<LevelFinishedEventModule>("any finished");
    anyLevel.levelIndependent = true;
    load("Level_0_0");
    GameController::getInstance().finishCurrentLevel(true);
    EXPECT_EQ(take(), Lines{"any finished"});
}

// Checks both the filter by mode and the moment listening begins. Changes made between creation
// and the first frame must go unheard.
TEST_F(GameStateEventModulesTest, GameModeModuleListensFromItsStartStep) {
    struct Case {
        bool inverse, independent;
        GameModes gameMode;
        std::string raisedFor;
    };
    // The controller starts in Menu and goes Play, View, Menu, then Play again twice (no change).
    const Case table[] = {
        {false, false, GameModes::Play, "Play"},
        {true, false, GameModes::Play, "View Menu"},
        {false, true, GameModes::Play, "Play View Menu"},
        {false, false, GameModes::Menu, "Menu"},
    };
    GameController& flow = GameController::getInstance();
    for (const Case& c : table) {
        auto& made = module<GameModeChangedEventModule>("mode");
        // Assigning the fields after creation is enough here, because the module does not listen
        // until the frame below.
        made.inverse = c.inverse;
        made.gameModeIndependent = c.independent;
        made.gameMode = c.gameMode;
        // Two real changes, which the mode-independent row would report if it were already
        // listening. They end in Menu, so the first step of the loop, Play, is a change again.
        flow.setGameMode(GameModes::View);
        flow.setGameMode(GameModes::Menu);
        EXPECT_EQ(take(), Lines{}) << "not listening before its start step";
        frame();
        std::string raisedFor;
        // Spelling out std::pair in the first element fixes the element type, which lets the
        // others be plain braces. The last step sets Menu while the mode is already Menu; as "Menu
        // again" is in no expected text, it proves that an unchanged mode raises nothing.
        for (auto [mode, name] : {std::pair{GameModes::Play, "Play"},
                                  {GameModes::View, "View"},
                                  {GameModes::Menu, "Menu"},
                                  {GameModes::Menu, "Menu again"}}) {
            flow.setGameMode(mode);
            if (!take().empty()) {
                raisedFor += (raisedFor.empty() ? "" : " ") + std::string(name);
            }
        }
        EXPECT_EQ(raisedFor, c.raisedFor) << c.inverse << c.independent << static_cast<int>(c.gameMode);
        engine.destroy(made.sceneObject());
        frame();
    }
}

// Compares modules bound to one item with an item-independent one, over currency changes, a change
// to a good and a purchase that touches both.
TEST_F(GameStateEventModulesTest, BalanceModuleHearsItsItemOrWhenItemIndependentEveryCurrency) {
    auto item = [&](const std::string& id) {
        Platform::SceneObject& holder = object(id);
        auto& made = holder.addComponent<VirtualItemProvider>();
        made.itemID = id;
        return Platform::Ref<VirtualItemProvider>(&made);
    };
    module<BalanceChangedEventModule>("coins").virtualItemProvider = item(GameStoreAssets::COIN_CURRENCY_ID);
    module<BalanceChangedEventModule>("revives").virtualItemProvider = item(GameStoreAssets::REVIVE_ID);
    module<BalanceChangedEventModule>("any").itemIndependent = true;
    // Given before the first frame, so neither the coin module nor the independent one may report
    // it.
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 10);
    EXPECT_EQ(take(), Lines{}) << "listening starts at the start step";
    frame();

    store().give(GameStoreAssets::COIN_CURRENCY_ID, 10);
    EXPECT_EQ(take(), (Lines{"coins", "any"}));
    store().give(GameStoreAssets::MAGIC_CUBE_CURRENCY_ID, 1);
    EXPECT_EQ(take(), Lines{"any"});
    store().take(GameStoreAssets::REVIVE_ID, 1);
    EXPECT_EQ(take(), Lines{"revives"}) << "an item-independent module hears currencies only";
    // Buying changes two balances: coins go down, which "coins" and "any" hear, and revives go up,
    // which "revives" hears.
    store().buy(GameStoreAssets::REVIVE_ID);
    Lines bought = take();
    // Sorted so that the check does not depend on whether the store reports the price or the good
    // first.
    std::sort(bought.begin(), bought.end());
    EXPECT_EQ(bought, (Lines{"any", "coins", "revives"})) << "the price and the good";
}

// A provider whose identifier matches no store item makes the module report an error at its start
// step, and the module then stays silent.
TEST_F(GameStateEventModulesTest, BalanceModuleNamingNoItemIsReportedAndHearsNothing) {
    Platform::SceneObject& holder = object("provider");
    auto& unknown = holder.addComponent<VirtualItemProvider>();
    unknown.itemID = "no_such_item";
    module<BalanceChangedEventModule>("unknown").virtualItemProvider = Platform::Ref<VirtualItemProvider>(&unknown);
    // Cleared just before the frame, so the single error counted below comes from the start step
    // and not from building the objects.
    engine.clearReportedErrors();
    frame();
    ASSERT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_NE(engine.reportedErrors().front().find("no_such_item"), std::string::npos);
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 1);
    EXPECT_EQ(take(), Lines{});
}

// Three modules follow one score, each with a different flag, and a fourth follows temporary
// changes of any score.
TEST_F(GameStateEventModulesTest, ScoreModuleHearsTheChosenValuesOfItsScore) {
    Platform::SceneObject& holder = object("score");
    holder.markSurvivesLoads();
    auto& levelCoins = holder.addComponent<ScoreProvider>();
    levelCoins.scoreID = GameModel::createLevelCoinScoreID(0, 0);
    auto watchScore = [&](const std::string& name, bool temp, bool latest, bool record, bool independent = false) {
        module<ScoreChangedEventModule>(name, [&](ScoreChangedEventModule& m) {
            // The independent module gets an empty reference on purpose: it has to work without a
            // provider.
            m.scoreProvider = independent ? Platform::Ref<ScoreProvider>() : Platform::Ref<ScoreProvider>(&levelCoins);
            m.temp = temp;
            m.latest = latest;
            m.record = record;
            m.scoreIndependent = independent;
        });
    };
    watchScore("temp", true, false, false);
    watchScore("latest", false, true, false);
    watchScore("record", false, false, true);
    watchScore("any temp", true, false, false, true);

    load("Level_0_0");
    // Drops whatever starting the level raised, so that the next check sees the coin alone.
    take();
    GameController::getInstance().collectedCoin();
    EXPECT_EQ(take(), (Lines{"temp", "any temp"}));
    // The cube belongs to another score than the level's coins, so just the independent module
    // hears it.
    GameController::getInstance().collectedMagicCube();
    EXPECT_EQ(take(), Lines{"any temp"});
    GameController::getInstance().finishCurrentLevel(true);
    const Lines committed = take();
    // Counts single names instead of comparing the whole list, because finishing may also raise
    // the temporary-score modules, which this check leaves open.
    EXPECT_EQ(std::count(committed.begin(), committed.end(), "latest"), 1);
    EXPECT_EQ(std::count(committed.begin(), committed.end(), "record"), 1);
}

TEST_F(GameStateEventModulesTest, WorldStateModuleHearsTheChosenChangesOfItsLevel) {
    auto watchLevel = [&](const std::string& name, bool started, bool paused, bool ended, bool completed,
                          bool independent = false) {
        module<WorldStateChangedEventModule>(name, [&](WorldStateChangedEventModule& m) {
            // The independent module also receives this provider, so its raise for another level
            // at the end shows that worldIndependent overrides it.
            m.worldProvider = provider("Level_0_0");
            m.started = started;
            m.paused = paused;
            m.ended = ended;
            m.completed = completed;
            m.worldIndependent = independent;
        });
    };
    watchLevel("started", true, false, false, false);
    watchLevel("paused", false, true, false, false);
    watchLevel("ended", false, false, true, false);
    watchLevel("completed", false, false, false, true);
    watchLevel("any started", true, false, false, false, true);

    GameController& flow = GameController::getInstance();
    load("Level_0_0");
    EXPECT_EQ(take(), (Lines{"started", "any started"}));
    flow.pauseCurrentLevel();
    EXPECT_EQ(take(), Lines{"paused"});
    flow.finishCurrentLevel(true);
    Lines finished = take();
    // Sorted because the order of the ended and completed events is not part of the check.
    std::sort(finished.begin(), finished.end());
    EXPECT_EQ(finished, (Lines{"completed", "ended"}));
    // Starts the second level directly, without loading its scene. An assertion is used because
    // the next check means nothing if the start is refused.
    ASSERT_TRUE(level(1).start());
    EXPECT_EQ(take(), Lines{"any started"}) << "another level";
}

// Compares the number of stored listeners before building the modules, while they live and after
// they are destroyed.
TEST_F(GameStateEventModulesTest, DestroyedModulesLeaveNoListenerBehind) {
    // Takes a snapshot in a fixed order. The index in the failure message below is a position in
    // this list: event 0 is onGameModeChanged, event 6 is sceneLoaded and event 15 is
    // worldCompleted.
    auto counts = [&] {
        S::ProgressStore& s = store();
        return std::vector<std::size_t>{GameController::onGameModeChanged.storedCount(),
                                        GameController::onLevelChanged.storedCount(),
                                        GameController::onLevelLoaded.storedCount(),
                                        GameController::onWorldChanged.storedCount(),
                                        GameController::onWorldLoaded.storedCount(),
                                        GameController::onLevelFinished.storedCount(),
                                        engine.scenes().sceneLoaded.storedCount(),
                                        s.currencyBalanceChanged.storedCount(),
                                        s.goodBalanceChanged.storedCount(),
                                        s.tempScoreChanged.storedCount(),
                                        s.latestScoreChanged.storedCount(),
                                        s.recordScoreChanged.storedCount(),
                                        s.levelStarted.storedCount(),
                                        s.levelPaused.storedCount(),
                                        s.levelEnded.storedCount(),
                                        s.worldCompleted.storedCount()};
    };
    // Listeners may already be registered at this point, so the final comparison is against this
    // snapshot and not against zero.
    const std::vector<std::size_t> before = counts();
    // Held in an optional so that the scope can be closed in the middle of the test by reset,
    // before the frame runs.
    std::optional<Platform::Engine::BuildScope> scope(std::in_place, engine);
    Platform::SceneObject& holder = object("modules");
    holder.addComponent<GameModeChangedEventModule>();
    holder.addComponent<LevelChangedEventModule>();
    holder.addComponent<LevelLoadedEventModule>();
    holder.addComponent<WorldChangedEventModule>();
    holder.addComponent<WorldLoadedEventModule>();
    holder.addComponent<LevelFinishedEventModule>();
    holder.addComponent<SceneLoadEventModule>();
    // Two balance modules are needed: the independent one hears currencies only, so the one bound
    // to revives has to account for the listener on goodBalanceChanged.
    holder.addComponent<BalanceChangedEventModule>().itemIndependent = true;
    auto& revives = holder.addComponent<VirtualItemProvider>();
    revives.itemID = GameStoreAssets::REVIVE_ID;
    holder.addComponent<BalanceChangedEventModule>().virtualItemProvider = Platform::Ref<VirtualItemProvider>(&revives);
    auto& scores = holder.addComponent<ScoreChangedEventModule>();
    // All flags are set so that each of the score events gets a listener; a clear flag could leave
    // one of the counts unchanged.
    scores.temp = scores.latest = scores.record = true;
    auto& states = holder.addComponent<WorldStateChangedEventModule>();
    states.started = states.paused = states.ended = states.completed = true;
    scope.reset();
    frame();
    const std::vector<std::size_t> during = counts();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Guards the last check: if a module had never subscribed, the counts before and after
        // would be equal without proving any clean-up.
        EXPECT_GT(during[i], before[i]) << "event " << i;
    }
    engine.destroy(holder);
    frame();
    EXPECT_EQ(counts(), before);
}

// The module without a provider is created before the working one, so its failure must not keep
// the later module from hearing the load or the level from reaching Running.
TEST_F(GameStateEventModulesTest, AModuleSetUpWrongFailsAloneAndTheLevelStillStarts) {
    module<LevelLoadedEventModule>("no provider");
    module<LevelLoadedEventModule>("any").levelIndependent = true;
    engine.clearReportedErrors();
    load("Level_0_0");
    EXPECT_EQ(engine.reportedErrors().size(), 1u);
    EXPECT_EQ(take(), Lines{"any"});
    EXPECT_EQ(level(0).state(), S::LevelState::Running);
}

} // namespace
} // namespace FlowTesting
