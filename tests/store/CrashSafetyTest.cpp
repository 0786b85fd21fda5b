#include "StoreFixture.h"

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace StoreTesting;

namespace {

constexpr int CoinsPerCompletion = 3;
constexpr int GemsPerCompletion = 1;

// 50 kills in the suite; scripts/soak asks for more through the environment.
int roundsToRun() {
    const char* asked = std::getenv("TESSARO_SOAK_KILLS");
    const int rounds = asked ? std::atoi(asked) : 0;
    return rounds > 0 ? rounds : 50;
}

// The child: completes the one level over and over until it is killed. Never returns.
[[noreturn]] void completeForever(const std::filesystem::path& path, int readyFd) {
    try {
        S::ProgressStore store(path);
        store.initializeProgression(buildTree(1));
        store.initializeEconomy(TestCatalogue());
        S::Level& level = *store.findLevel(levelId(0));
        S::Score& coins = *store.findScore(coinScoreId(0));
        S::Score& gems = *store.findScore(gemScoreId(0));
        const char ready = 'r';
        if (::write(readyFd, &ready, 1) != 1) {
            ::_exit(2);
        }
        for (;;) {
            level.start();
            coins.setTempScore(CoinsPerCompletion + 0.5);
            gems.setTempScore(GemsPerCompletion);
            level.end(true);
        }
    } catch (...) {
        ::_exit(3);
    }
}

// A process killed at any moment leaves either a whole completion (scores, both balances and the
// count) or none of it, and never a file that fails its integrity check.
TEST(CrashSafetyTest, KilledWhileCompletingLeavesOnlyWholeCompletions) {
    TestSupport::TempDir dir("crash");
    const auto path = dir.path() / "progress.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMicros(0, 15000);

    int lastCount = 0;
    const int rounds = roundsToRun();
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            completeForever(path, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfterMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(started && WIFSIGNALED(status)) << "the child stopped by itself, status " << status;

        {
            // Checked before the store opens it: the store would set a broken file aside.
            SQLite::Database check(path, SQLite::OPEN_READWRITE);
            ASSERT_EQ(check.execAndGet("PRAGMA integrity_check").getString(), "ok");
        }
        S::ProgressStore store(path);
        store.initializeProgression(buildTree(1));
        store.initializeEconomy(TestCatalogue());
        const int count = store.findLevel(levelId(0))->completionCount();
        ASSERT_GE(count, lastCount);
        ASSERT_EQ(store.balance("coins"), CoinsPerCompletion * count);
        ASSERT_EQ(store.balance("gems"), GemsPerCompletion * count);
        ASSERT_EQ(store.findScore(coinScoreId(0))->latestScore(),
                  count > 0 ? std::optional<double>(CoinsPerCompletion + 0.5) : std::nullopt);
        ASSERT_EQ(store.findGate(gateId(0)), nullptr);
        lastCount = count;
    }
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".corrupt-1"));
    EXPECT_GT(lastCount, 0) << "the children never got to complete a level";
    // Every round above checked the file whole, so reaching here means no half change was seen.
    std::cout << "soak: " << rounds << " kills, " << lastCount
              << " whole completions, 0 half changes, 0 files set aside" << std::endl;
}

} // namespace
