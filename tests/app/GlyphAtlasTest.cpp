/*
 * Checks glyph drawing into one shared square of single-byte pixels, using the font the interface
 * ships with. Glyphs are requested by size and letter; the atlas keeps each one, answers null when
 * it has no room left, and takes new ones again after clear(). Loading reports failure through a
 * null result and an error string.
 */
#include "app/render/GlyphAtlas.h"
#include "app/render/UiRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Tessaro::App::GlyphAtlas;

namespace {

class GlyphAtlasTest : public ::testing::Test {
protected:
    std::unique_ptr<GlyphAtlas> atlas;

    void SetUp() override {
        std::string error;
        atlas = GlyphAtlas::load(
            std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / Tessaro::App::UiRenderer::FontFile, error);
        ASSERT_NE(atlas, nullptr) << error;
    }
    // Adds up the pixels of the glyph's rectangle, so zero means nothing was drawn. Rows are Size
    // bytes apart: for a glyph placed at (10, 20), its pixel x = 2, y = 1 is at index 21 * Size +
    // 12.
    int coverage(const GlyphAtlas::Glyph& glyph) const {
        int sum = 0;
        for (int y = 0; y < glyph.size.y; ++y) {
            for (int x = 0; x < glyph.size.x; ++x) {
                sum += atlas->pixels()[static_cast<size_t>(glyph.atlas.y + y) * GlyphAtlas::Size +
                                       static_cast<size_t>(glyph.atlas.x + x)];
            }
        }
        return sum;
    }
};

TEST_F(GlyphAtlasTest, GlyphsAreRasterisedOnceAtTheirSizeAndSpacesOnlyAdvance) {
    const GlyphAtlas::Glyph* big = atlas->glyph(64, U'H');
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(atlas->glyph(64, U'H'), big) << "kept, not made again";
    const GlyphAtlas::Glyph* small = atlas->glyph(16, U'H');
    ASSERT_NE(small, nullptr);
    // Sizes are whole pixels, so the ratio of 64 to 16 holds only roughly: a small glyph 12 high
    // allows 44 to 52 for the big one.
    EXPECT_NEAR(big->size.y, 4 * small->size.y, 4) << "a quarter the size";
    // Glyph offsets grow downwards, whereas the metrics below count upwards from the baseline,
    // which is why ascent is positive and descent negative.
    EXPECT_LT(big->offset.y, 0) << "a capital stands above the baseline";
    EXPECT_GT(coverage(*big), 0);
    EXPECT_TRUE(atlas->takeChanged());
    // Asking clears the flag, so one change is reported once.
    EXPECT_FALSE(atlas->takeChanged());

    const GlyphAtlas::Glyph* space = atlas->glyph(64, U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(space->size, glm::ivec2(0));
    EXPECT_GT(space->advance, 10.0f);
    const GlyphAtlas::Metrics metrics = atlas->metrics(64);
    EXPECT_GT(metrics.ascent, 0.0f);
    EXPECT_LT(metrics.descent, 0.0f);
}

TEST_F(GlyphAtlasTest, AFullAtlasRefusesGlyphsUntilItStartsOver) {
    bool refused = false;
    // Each pair of size and letter is a new glyph, so up to 300 * 26 = 7800 requests go in before
    // the test gives up on filling the atlas.
    for (int size = 100; size < 400 && !refused; ++size) {
        for (char32_t letter = U'A'; letter <= U'Z' && !refused; ++letter) {
            refused = atlas->glyph(size, letter) == nullptr;
        }
    }
    ASSERT_TRUE(refused) << "the atlas never filled up";
    EXPECT_TRUE(atlas->full());
    atlas->clear();
    EXPECT_FALSE(atlas->full());
    const GlyphAtlas::Glyph* again = atlas->glyph(200, U'W');
    ASSERT_NE(again, nullptr);
    EXPECT_GT(coverage(*again), 0);
    // The coordinates run from 0 to 1, so scaling by Size gives the pixel. It must still be fully
    // white after clear() has emptied the rest.
    const glm::vec2 white = atlas->whiteUv() * static_cast<float>(GlyphAtlas::Size);
    EXPECT_EQ(atlas->pixels()[static_cast<size_t>(white.y) * GlyphAtlas::Size + static_cast<size_t>(white.x)], 255);

    // Null would mean "full", and no amount of clearing could make room for this one, so it comes
    // back as an empty glyph instead.
    const GlyphAtlas::Glyph* huge = atlas->glyph(4000, U'W');
    ASSERT_NE(huge, nullptr) << "a glyph larger than the atlas draws nothing but still advances";
    EXPECT_EQ(huge->size, glm::ivec2(0));
    EXPECT_FALSE(atlas->full());
}

TEST(GlyphAtlasLoadTest, AMissingOrBrokenFontSaysWhy) {
    std::string error;
    EXPECT_EQ(GlyphAtlas::load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    TestSupport::TempDir folder("fonts");
    for (const char* text : {"", "not a font at all"}) {
        // The temporary stream closes at the end of this statement, so load() sees the finished
        // file, and each pass overwrites the one before.
        std::ofstream(folder.path() / "broken.ttf") << text;
        EXPECT_EQ(GlyphAtlas::load(folder.path() / "broken.ttf", error), nullptr);
        EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    }
}

} // namespace
