/*
 * Checks waits among the moves of a run: first how their text is parsed and which forms are
 * refused, then how many engine frames they take in a loaded level. The second test shares one
 * engine throughout, so its last moves start from where the single waits left the level.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameController.h"
#include "platform/Errors.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using Tessaro::App::parseMoves;

TEST(WaitMovesTest, AWaitIsWAndSecondsAboveZeroAndAtMostThirty) {
    EXPECT_EQ(parseMoves("+X W0.5, W2 -Z W30 W.25"),
              (std::vector<std::string>{"+X", "W0.5", "W2", "-Z", "W30", "W.25"}));
    EXPECT_EQ(Tessaro::App::waitSeconds("W0.5"), 0.5f);
    EXPECT_EQ(Tessaro::App::waitSeconds("W30"), 30.0f);
    EXPECT_EQ(Tessaro::App::waitSeconds("+X"), std::nullopt);
    EXPECT_EQ(Tessaro::App::waitSeconds("W-1"), std::nullopt);
    // Exponent, hex and signed forms are refused although the C number parsers would take them;
    // W30.01 is just over the limit.
    for (const char* bad : {"W", "W0", "W0.0", "W30.01", "W-1", "W+1", "W1e1", "w1", "W.", "W1.2.3", "Wx", "W0x1"}) {
        EXPECT_THROW(parseMoves(bad), Platform::ArgumentException) << bad;
    }
    // The message itself is checked, which EXPECT_THROW cannot do, so the exception is caught by
    // hand and FAIL covers the case of no throw.
    try {
        parseMoves("+X Wait");
        FAIL();
    } catch (const Platform::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("a wait such as W0.5"), std::string::npos) << error.what();
    }
}

TEST(WaitMovesTest, AWaitRunsItsSecondsInWholeFramesWhenTheCharacterCouldRun) {
    TestSupport::TempDir data("wait-moves");
    Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    Platform::Engine& engine = runtime.engine;
    ASSERT_EQ(Tessaro::App::startScene(engine, "Level_0_0"), 0);
    const float frame = 1.0f / 60.0f;
    // Bring the character to rest first, or the frames counted below could include its settling.
    Tessaro::App::waitForCharacter(engine, frame);
    // At 60 frames a second 0.5 s is 30 frames and 0.25 s is 15; 0.01 s is 0.6 of a frame and
    // still runs one.
    for (const auto& [wait, frames] : {std::pair{"W0.5", 30}, std::pair{"W0.01", 1}, std::pair{"W0.25", 15}}) {
        const auto before = engine.time().frameCount();
        EXPECT_TRUE(Tessaro::App::playMove(engine, wait, frame)) << wait;
        EXPECT_EQ(engine.time().frameCount() - before, static_cast<std::uint64_t>(frames)) << wait;
    }
    // Waits in a list are given like drags: the way past the bonus coin with a pause between.
    const nlohmann::json played = Tessaro::App::playMoves(engine, {"+X", "W1", "+Z"}, frame);
    for (const auto& move : played) {
        EXPECT_TRUE(move["started"].get<bool>()) << played.dump();
    }
    const auto* level = Tessaro::Game::GameController::getInstance().getCurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->state(), Platform::Store::LevelState::Completed);
}

} // namespace
