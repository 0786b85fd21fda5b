#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// The first level with its walls gone and a floor of one row: a run along +X leaves the floor and
// the character falls for good, still running, so the next drag finds a run that never ends.
const char* const EndlessRun = R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "goal", "template": "Pieces/Finish", "position": [0, 0.5, 4]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["#####"]]}
  ]
})";

TEST(HeadlessMovesTest, ADragGivenDuringARunThatNeverEndsDidNotStartOne) {
    TestSupport::TempDir data("endless-run");
    Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
    const Serialization::Json document = Serialization::Json::parse(EndlessRun);
    runtime.engine.scenes().registerScene(
        "Level_0_0", [&](Scene& scene) { runtime.loader.buildScene(document, "Level_0_0.scene.json", scene); });
    ASSERT_EQ(Tessaro::App::startScene(runtime.engine, "Level_0_0"), 0);

    const nlohmann::json moves = Tessaro::App::playMoves(runtime.engine, {"+X", "+X"}, 1.0f / 60.0f);
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_TRUE(moves[0]["started"]);
    EXPECT_FALSE(moves[1]["started"]) << "the first run was still under way";
}

} // namespace
