/*
 * Drives levels through start, pause and end and checks the resulting states, raised events,
 * scores, balances, gates and world completion. A test takes its store and tree from StoreTest,
 * attaches an EventRecorder when the order of events matters, acts through level(), coinScore()
 * and play(), then compares the recorded lines. Level 1 waits for level 0 and level 2 for level 1,
 * so the order in which tests play them decides what may start. The later tests cover trees
 * without a store, trees the store refuses, and a session with its gates overridden.
 */
#include "StoreFixture.h"

using namespace StoreTesting;
using S::LevelState;

namespace {

using Lines = std::vector<std::string>;

// One scripted run of level 0. steps and acted run in parallel: acted[i] is what the call for
// steps[i] must return, so a refused call is expected as false and not as an exception. events
// holds just the first word of the level's own lines.
struct StateCase {
    const char* name;
    std::vector<std::string> steps; // start, pause, end+ (completed), end- (failed)
    std::vector<bool> acted;
    LevelState finalState;
    Lines events;
};

// GoogleTest finds this overload by its argument type and prints the case's name in failures,
// where it would otherwise dump the struct's raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) {
    *out << c.name;
}

// StoreTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LevelStateTest : public StoreTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LevelStateTest, FollowsTheStateRules) {
    const StateCase& c = GetParam();
    // Attached before the first step and to a level that is still idle, so the recorded lines come
    // from the steps alone.
    EventRecorder recorder(*store);
    std::vector<bool> acted;
    for (const auto& step : c.steps) {
        if (step == "start") {
            acted.push_back(level(0).start());
        } else if (step == "pause") {
            acted.push_back(level(0).pause());
        } else {
            // Whatever is neither "start" nor "pause" lands here, and just "end+" counts as
            // completed; a mistyped step would run as a failed end.
            acted.push_back(level(0).end(step == "end+"));
        }
    }
    Lines levelEvents;
    for (const auto& line : recorder.lines) {
        // The space before the id and the match at the end of the line pick out the level's own
        // events: "started Level_0_0" passes, "temp Level_0_0_coins 0" does not. The "completed"
        // line is dropped because it is a world event that a successful end raises as well, ahead
        // of "ended".
        if (line.ends_with(" " + levelId(0)) && !line.starts_with("completed")) {
            levelEvents.push_back(line.substr(0, line.find(' ')));
        }
    }
    EXPECT_EQ(acted, c.acted);
    EXPECT_EQ(level(0).state(), c.finalState);
    EXPECT_EQ(levelEvents, c.events);
}

// A resume returns true yet adds no "started", while a start after an end does. In
// EndIgnoredOnceEnded the "end-" moves the level to Ended, so the following "end+" and "pause"
// both return false and one "ended" is recorded, giving acted {true, true, false, false}.
INSTANTIATE_TEST_SUITE_P(
    Sequences, LevelStateTest,
    ::testing::Values(
        StateCase{"StartFromIdle", {"start"}, {true}, LevelState::Running, {"started"}},
        StateCase{"StartWhileRunningIsRefused", {"start", "start"}, {true, false}, LevelState::Running, {"started"}},
        StateCase{"ResumeDoesNotRaiseStarted",
                  {"start", "pause", "start"},
                  {true, true, true},
                  LevelState::Running,
                  {"started", "paused"}},
        StateCase{"PauseOnlyFromRunning",
                  {"pause", "start", "pause", "pause"},
                  {false, true, true, false},
                  LevelState::Paused,
                  {"started", "paused"}},
        StateCase{"EndIgnoredWhenIdle", {"end+", "end-"}, {false, false}, LevelState::Idle, {}},
        StateCase{"EndIgnoredOnceEnded",
                  {"start", "end-", "end+", "pause"},
                  {true, true, false, false},
                  LevelState::Ended,
                  {"started", "ended"}},
        StateCase{"EndFromPaused",
                  {"start", "pause", "end+"},
                  {true, true, true},
                  LevelState::Completed,
                  {"started", "paused", "ended"}},
        StateCase{"RestartAfterFailureRaisesStarted",
                  {"start", "end-", "start"},
                  {true, true, true},
                  LevelState::Running,
                  {"started", "ended", "started"}},
        StateCase{"ReplayAfterCompletion",
                  {"start", "end+", "start"},
                  {true, true, true},
                  LevelState::Running,
                  {"started", "ended", "started"}}),
    [](const auto& info) { return std::string(info.param.name); });

using LevelTest = StoreTest;

TEST_F(LevelTest, GateOpensWhenTheLevelItWaitsForIsCompleted) {
    EventRecorder recorder(*store);
    // Level 1's gate waits for Level_0_0, which has not been played, so start() has to return
    // false and leave the state at Idle.
    EXPECT_FALSE(level(1).canStart());
    EXPECT_FALSE(level(1).start());
    EXPECT_EQ(level(1).state(), LevelState::Idle);

    play(0, 0, 0, false);
    EXPECT_FALSE(store->findGate(gateId(1))->isOpen()) << "a failed level opens nothing";

    // A failed level can be started again, so the same level is played a second time, now to
    // completion. That opens the gate of level 1, while the gate of level 2 still waits for level
    // 1.
    play(0, 0, 0, true);
    EXPECT_TRUE(store->findGate(gateId(1))->isOpen());
    EXPECT_FALSE(store->findGate(gateId(2))->isOpen());
    EXPECT_TRUE(level(1).start());
    // The recorder was listening during the refused start too, so a count of one shows that the
    // refusal raised nothing.
    EXPECT_EQ(std::count(recorder.lines.begin(), recorder.lines.end(), "started " + levelId(1)), 1);
}

TEST_F(LevelTest, CompletionCommitsEverythingBeforeAnyListenerRuns) {
    EventRecorder recorder(*store);
    // Whatever a listener looks at, the whole completion is already there.
    std::vector<std::string> seen;
    // This reads the coin balance, the completion count and the next level's gate from inside the
    // event. Registered before the currency listener, it still runs last, because the store raises
    // levelEnded after the balance changes.
    connections += store->levelEnded.add([&](S::Level& ended) {
        seen.push_back(std::to_string(store->balance("coins")) + " " + std::to_string(ended.completionCount()) + " " +
                       (level(1).canStart() ? "open" : "closed"));
    });
    // Runs once for coins and once for gems. At the coins event the gems event is still to come,
    // yet the gem balance must already read 2 and the level must already be Completed.
    connections += store->currencyBalanceChanged.add([&](const S::Currency&, int, int) {
        seen.push_back(std::string(level(0).state() == LevelState::Completed ? "completed" : "not yet") + " " +
                       std::to_string(store->balance("gems")));
    });
    ASSERT_TRUE(level(0).start());
    // Drops the "started" line, so the list compared below begins with the score changes.
    recorder.take();
    coinScore(0).setTempScore(7.9);
    gemScore(0).increaseTempScore(2);
    ASSERT_TRUE(level(0).end(true));

    // Scores commit in the order buildTree added them, coins before gems, and each goes through
    // latest, record, currency and then temp back to 0. The 7.9 coins are kept whole as latest and
    // record but pay out 7. The level's completion and end follow once both scores are done.
    EXPECT_EQ(recorder.lines, (Lines{"temp Level_0_0_coins 7.9", "temp Level_0_0_gems 2", "latest Level_0_0_coins 7.9",
                                     "record Level_0_0_coins 7.9", "currency coins 7 +7", "temp Level_0_0_coins 0",
                                     "latest Level_0_0_gems 2", "record Level_0_0_gems 2", "currency gems 2 +2",
                                     "temp Level_0_0_gems 0", "completed Level_0_0", "ended Level_0_0"}));
    // Two currency events each saw the finished level and 2 gems, then levelEnded saw 7 coins, one
    // completion and level 1 open to start.
    EXPECT_EQ(seen, (Lines{"completed 2", "completed 2", "7 1 open"}));
    EXPECT_TRUE(level(0).isCompleted());
}

TEST_F(LevelTest, FailedLevelResetsScoresWithoutCommitting) {
    // Nonzero amounts are collected first, so a commit on failure would show up in the balances
    // and in latest and record, which must stay without a value and not become 0.
    play(0, 12, 3, false);
    EXPECT_EQ(level(0).state(), LevelState::Ended);
    EXPECT_FALSE(level(0).isCompleted());
    EXPECT_EQ(coinScore(0).tempScore(), 0);
    EXPECT_EQ(coinScore(0).latestScore(), std::nullopt);
    EXPECT_EQ(coinScore(0).recordScore(), std::nullopt);
    EXPECT_EQ(store->balance("coins"), 0);
    EXPECT_EQ(store->balance("gems"), 0);
}

TEST_F(LevelTest, WorldCompletesWhenAllItsLevelsHave) {
    EventRecorder recorder(*store);
    // Levels 0 and 2 are played twice. The first repeat comes before the world is complete and the
    // second after it, so both kinds of replay are covered.
    play(0, 0, 0);
    play(0, 0, 0);
    play(1, 0, 0);
    EXPECT_FALSE(store->findWorld("World_0")->isCompleted());
    play(2, 0, 0);
    play(2, 0, 0);

    Lines completed;
    for (const auto& line : recorder.lines) {
        if (line.starts_with("completed ")) {
            // 10 is the length of "completed " with its space, which leaves the bare id.
            completed.push_back(line.substr(10));
        }
    }
    // The event climbs the tree: the first completion of Level_0_2 finishes World_0, and that
    // finishes root. The replay of Level_0_2 raises its own line again but not those of its
    // parents, so World_0 stays at one completion.
    EXPECT_EQ(completed, (Lines{"Level_0_0", "Level_0_0", "Level_0_1", "Level_0_2", "World_0", "root", "Level_0_2"}));
    EXPECT_EQ(level(0).completionCount(), 2);
    EXPECT_EQ(store->findWorld("World_0")->completionCount(), 1);
    EXPECT_TRUE(store->rootWorld()->isCompleted());
}

TEST_F(LevelTest, ATreeOutsideAStoreRefusesToChange) {
    // This level was never handed to a store, so both its state change and its score change have
    // to throw.
    S::Level loose("loose");
    auto& score = loose.addScore(std::make_unique<S::Score>("loose_score", "Loose"));
    EXPECT_THROW(loose.start(), Platform::InvalidOperationException);
    EXPECT_THROW(score.setTempScore(1), Platform::InvalidOperationException);

    // The game keeps its tree; once the store is gone the tree must not reach it.
    auto kept = root;
    store.reset();
    // level() looks levels up through the store, which is gone, so the test walks the kept tree:
    // root, then World_0, then Level_0_0. Children are held as worlds, hence the cast.
    auto* keptLevel = dynamic_cast<S::Level*>(kept->worlds()[0]->worlds()[0].get());
    EXPECT_THROW(keptLevel->start(), Platform::InvalidOperationException);
}

TEST_F(LevelTest, TreeIsFixedOnceInAStore) {
    // The refusal holds at the root and deeper down, and also for a second, otherwise valid tree
    // given to a store that already has one.
    EXPECT_THROW(root->addWorld(std::make_unique<S::Level>("late")), Platform::InvalidOperationException);
    EXPECT_THROW(level(0).addScore(std::make_unique<S::Score>("late", "Late")), Platform::InvalidOperationException);
    EXPECT_THROW(store->initializeProgression(buildTree()), Platform::InvalidOperationException);
}

TEST(ProgressionSetUpTest, BadTreesAreRefusedAndLeaveTheStoreUsable) {
    TestSupport::TempDir dir("store");
    // The store is built by hand because StoreTest would already have given it a valid tree, after
    // which further trees are refused for a different reason.
    S::ProgressStore store(dir.path() / "progress.db");
    auto duplicateLevel = buildTree(2);
    // buildTree(2) already has a Level_0_1, so this adds a second one beside it.
    duplicateLevel->worlds()[0]->addWorld(std::make_unique<S::Level>(levelId(1)));
    auto duplicateScore = buildTree(2);
    // The clash is between a score on the root and one on Level_0_0: score ids must be unique
    // across the whole tree, not just within one world.
    duplicateScore->addScore(std::make_unique<S::Score>(coinScoreId(0), "Again"));
    auto unknownGateWorld = buildTree(2);
    unknownGateWorld->setGate(std::make_unique<S::WorldCompletionGate>("g", "World_9"));

    for (auto* bad : {&duplicateLevel, &duplicateScore, &unknownGateWorld}) {
        EXPECT_THROW(store.initializeProgression(*bad), Platform::ArgumentException);
    }
    EXPECT_THROW(store.initializeProgression(nullptr), Platform::ArgumentException);
    // This tree uses the same ids as the refused ones, so anything they had left registered would
    // clash here.
    store.initializeProgression(buildTree(2));
    EXPECT_NE(store.findLevel(levelId(1)), nullptr);
    EXPECT_EQ(store.findLevel("World_0"), nullptr) << "a world is not a level";
    EXPECT_NE(store.findWorld(levelId(1)), nullptr) << "a level is a world";
    EXPECT_EQ(store.findScore("nope"), nullptr);
}

// What a count after the end leaves in a temporary score (the character runs on past the finish)
// never reaches the next play of the level; resuming keeps what the play has counted.
TEST_F(LevelTest, AStartCountsFromZeroAndAResumeKeepsTheCount) {
    // The second round starts from a completed level and ends in failure, so the reset is checked
    // after both kinds of end.
    for (const bool completed : {true, false}) {
        ASSERT_TRUE(level(0).start());
        ASSERT_TRUE(level(0).end(completed));
        // Temporary scores still accept changes after the end, which is how a leftover gets there;
        // the next start() has to clear it.
        coinScore(0).increaseTempScore(1);
        gemScore(0).increaseTempScore(2);
        ASSERT_TRUE(level(0).start());
        EXPECT_EQ(coinScore(0).tempScore(), 0) << completed;
        EXPECT_EQ(gemScore(0).tempScore(), 0) << completed;
        // Ending with success commits what the scores hold. Had the leftovers survived the start,
        // the balances checked after the loop would be above zero.
        ASSERT_TRUE(level(0).end(true));
    }
    EXPECT_EQ(store->balance("coins"), 0);
    EXPECT_EQ(store->balance("gems"), 0);

    ASSERT_TRUE(level(0).start());
    coinScore(0).increaseTempScore(4);
    ASSERT_TRUE(level(0).pause());
    ASSERT_TRUE(level(0).start());
    EXPECT_EQ(coinScore(0).tempScore(), 4);
}

// Designers try levels out of order; the saves keep their gates as a player left them.
TEST_F(LevelTest, EveryGateOpenForASessionLetsLevelsStartAndSavesNothing) {
    EXPECT_FALSE(level(2).canStart());
    store->openEveryGateForSession();
    EXPECT_TRUE(level(2).canStart());
    // The session switch changes the answer of canStart() and not the gate, so the gate still
    // reports closed while the level may start.
    EXPECT_FALSE(store->findGate(gateId(2))->isOpen());
    // Level 2 is completed although levels 0 and 1 never were, an order the gates would otherwise
    // prevent.
    play(2, 3, 0);
    EXPECT_EQ(store->balance("coins"), 3) << "a completion in the session is a real one";

    reopen();
    // The new store does not have the switch set, so the gates decide again. Levels 0 and 1 are
    // still not completed, which keeps levels 1 and 2 shut, while the completion and the 3 coins
    // of level 2 were saved.
    EXPECT_FALSE(level(1).canStart());
    EXPECT_FALSE(level(2).canStart());
    EXPECT_FALSE(store->findGate(gateId(2))->isOpen());
    EXPECT_TRUE(level(2).isCompleted());
    EXPECT_EQ(store->balance("coins"), 3);
}

} // namespace
