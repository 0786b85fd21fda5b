/*
 * Covers a score's temporary value, its commit into latest and record, and the payout into a bound
 * currency. A test sets the temporary value, calls reset(true) to commit or reset(false) to
 * discard, and reads the score or the balance. The commit cases build their own store, because the
 * fixture's scores are bound to currencies and count higher as better; the others use the
 * fixture's coin score.
 */
#include "StoreFixture.h"

#include <limits>

using namespace StoreTesting;

namespace {

using ScoreTest = StoreTest;

TEST_F(ScoreTest, TempChangesRaiseOnlyWhenTheValueChanges) {
    EventRecorder recorder(*store);
    S::Score& score = coinScore(0);
    // Four calls, two events: the repeated 2 and the increase by 0 leave the value as it was and
    // stay silent.
    score.setTempScore(2);
    score.setTempScore(2);
    score.increaseTempScore(0.5);
    score.increaseTempScore(0);
    EXPECT_EQ(score.tempScore(), 2.5);
    EXPECT_EQ(recorder.take(), (std::vector<std::string>{"temp Level_0_0_coins 2", "temp Level_0_0_coins 2.5"}));

    // NaN and infinity are rejected before the value is touched, so it stays at 2.5 and raises
    // nothing. NaN does not even equal itself, which would defeat a test for change.
    EXPECT_THROW(score.setTempScore(std::numeric_limits<double>::quiet_NaN()), Platform::ArgumentException);
    EXPECT_THROW(score.increaseTempScore(std::numeric_limits<double>::infinity()), Platform::ArgumentException);
    EXPECT_EQ(score.tempScore(), 2.5);
    EXPECT_TRUE(recorder.lines.empty());
}

// records[i] is the record expected after committed[i], so both lists need the same length.
// recordEvents is the total over the whole run.
struct CommitCase {
    const char* name;
    bool higherIsBetter;
    std::vector<double> committed;
    std::vector<double> records; // after each commit
    int recordEvents;
};

void PrintTo(const CommitCase& c, std::ostream* out) {
    *out << c.name;
}

class ScoreCommitTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(ScoreCommitTest, RecordKeepsTheBestAndLatestTheLast) {
    const CommitCase& c = GetParam();
    TestSupport::TempDir dir("store");
    S::ProgressStore store(dir.path() / "progress.db");
    auto root = std::make_shared<S::World>("root");
    // The score sits directly on the root world, without a level, so reset() is called on it by
    // hand. The tree owns it and root is kept alive here, which keeps the reference valid.
    S::Score& score = root->addScore(std::make_unique<S::Score>("time", "Time", c.higherIsBetter));
    store.initializeProgression(root);
    int recordEvents = 0;
    Platform::Connection recording = store.recordScoreChanged.add([&](S::Score&) { ++recordEvents; });

    for (std::size_t i = 0; i < c.committed.size(); ++i) {
        score.setTempScore(c.committed[i]);
        // Commits the temporary value and then puts it back to the start value, so latest must be
        // read from the score's own field afterwards.
        score.reset(true);
        EXPECT_EQ(score.latestScore(), c.committed[i]);
        EXPECT_EQ(score.recordScore(), c.records[i]) << "after commit " << i;
        EXPECT_EQ(score.tempScore(), score.startValue());
    }
    EXPECT_EQ(recordEvents, c.recordEvents);

    // A value that was not committed before, so it would stand out as latest if reset(false)
    // stored it.
    score.setTempScore(1000);
    score.reset(false);
    EXPECT_EQ(score.latestScore(), c.committed.back()) << "a plain reset commits nothing";
    EXPECT_EQ(score.tempScore(), 0);
}

// With higher as better, 5, 3, 8, 8 raises the record at 5 and at the first 8; equalling it is no
// new record. With lower as better, 5, 3, 8, 3 raises it at 5 and at the first 3. For 0, 0 the
// first commit counts because there was no record before.
INSTANTIATE_TEST_SUITE_P(Orders, ScoreCommitTest,
                         ::testing::Values(CommitCase{"HigherIsBetter", true, {5, 3, 8, 8}, {5, 5, 8, 8}, 2},
                                           CommitCase{"LowerIsBetter", false, {5, 3, 8, 3}, {5, 3, 3, 3}, 2},
                                           // The first commit sets the record even when it is the start value.
                                           CommitCase{"FirstCommitOfZero", true, {0, 0}, {0, 0}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// coinsGiven is what the commit should add to the coins, before the balance is capped at the
// largest int.
struct BoundCase {
    double temp;
    int coinsGiven;
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.temp;
}

class BoundScoreTest : public StoreTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(BoundScoreTest, CommitGivesTheBoundItemWholeUnits) {
    // Starting from 10 makes a negative payout visible: for -3.5 the balance must stay at 10,
    // where an empty balance could hide the loss behind a floor of zero.
    store->give("coins", 10);
    coinScore(0).setTempScore(GetParam().temp);
    coinScore(0).reset(true);
    // Summed as long long because the largest case gives 10 + 2147483647, which an int cannot
    // hold; the expected balance is then capped at 2147483647. For 7.9 it is 10 + 7 = 17.
    const long long expected = 10LL + GetParam().coinsGiven;
    EXPECT_EQ(store->balance("coins"), std::min<long long>(expected, std::numeric_limits<int>::max()));
    EXPECT_EQ(store->balance("gems"), 0);
}

INSTANTIATE_TEST_SUITE_P(Values, BoundScoreTest,
                         ::testing::Values(BoundCase{7.9, 7}, BoundCase{0.99, 0}, BoundCase{3, 3},
                                           // Never a negative gift, and no overflow of the balance.
                                           BoundCase{-3.5, 0}, BoundCase{1e12, std::numeric_limits<int>::max()}));

TEST_F(ScoreTest, CloneKeepsTheKindButNotTheValues) {
    // Gives the source a latest score and a record first, so the copy would show them if clone()
    // carried values over.
    coinScore(0).setTempScore(4);
    coinScore(0).reset(true);
    auto copy = coinScore(0).clone("copy");
    EXPECT_EQ(copy->identifier(), "copy");
    // The fixture's score is itself a clone of a template, so the name and the bound item have to
    // survive a second cloning.
    EXPECT_EQ(copy->name(), "Coin Score");
    EXPECT_TRUE(copy->higherIsBetter());
    EXPECT_EQ(copy->boundItemIdentifier(), std::optional<std::string>("coins"));
    EXPECT_EQ(copy->tempScore(), 0);
    EXPECT_EQ(copy->latestScore(), std::nullopt);
    EXPECT_EQ(copy->recordScore(), std::nullopt);
}

} // namespace
