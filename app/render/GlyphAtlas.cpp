/*
 * Rasterises glyphs with stb_truetype into one shared bitmap, packed left to right on shelves that
 * stack downwards. glyph() answers from the map when it can; otherwise it measures the glyph, asks
 * reserve() for a place and draws straight into pixels_. A refusal sets full_, which stays set
 * until clear() empties map and bitmap together. Pointers from glyph() hold until then, because
 * map nodes do not move when others are added.
 */
#include "app/render/GlyphAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace Tessaro::App {

namespace {
constexpr int padding = 1;   // between glyphs, so filtering never reads a neighbour
constexpr int whiteSide = 3; // the white block in the top-left corner
} // namespace

// info keeps a pointer into data, so the bytes must neither move nor change while the font is in
// use; ownership passes by pointer and leaves both in place.
struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

std::unique_ptr<GlyphAtlas> GlyphAtlas::load(const std::filesystem::path& font, std::string& error) {
    std::ifstream in(font, std::ios::binary);
    if (!in) {
        error = "cannot open " + font.string();
        return nullptr;
    }
    return fromBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), font.string(),
                     error);
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::fromBytes(const std::string& data, const std::string& name,
                                                  std::string& error) {
    auto loaded = std::make_unique<Font>();
    loaded->data.assign(data.begin(), data.end());
    // The font reader trusts its input; a file too short for a font header is refused before it reads.
    constexpr size_t headerBytes = 12;
    const int offset = loaded->data.size() < headerBytes ? -1 : stbtt_GetFontOffsetForIndex(loaded->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->data.data(), offset)) {
        error = name + " is not a TrueType font";
        return nullptr;
    }
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(std::move(loaded)));
}

GlyphAtlas::GlyphAtlas(std::unique_ptr<Font> font)
    : font_(std::move(font)), pixels_(static_cast<size_t>(Size) * Size, 0) {
    clear();
}

// Defined here because the header only declares Font, and unique_ptr needs the full type to delete
// it.
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::clear() {
    std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
    for (int y = 0; y < whiteSide; ++y) {
        for (int x = 0; x < whiteSide; ++x) {
            pixels_[static_cast<size_t>(y) * Size + static_cast<size_t>(x)] = 255;
        }
    }
    glyphs_.clear();
    // Packing restarts right of the white block, at (4, 0), on a shelf already 3 high, so the next
    // shelf starts at y = 4 or lower down.
    cursor_ = {whiteSide + padding, 0};
    shelfHeight_ = whiteSide;
    full_ = false;
    changed_ = true;
}

GlyphAtlas::Metrics GlyphAtlas::metrics(int pixelSize) const {
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font_->info, &ascent, &descent, &gap);
    // Font units become pixels by em size: with 2048 units to the em and pixelSize 32 the scale is
    // 1/64, so an ascent of 1920 gives 30.
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(pixelSize));
    return {ascent * scale, descent * scale, gap * scale};
}

float GlyphAtlas::kerning(int pixelSize, char32_t left, char32_t right) const {
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_->info, static_cast<float>(pixelSize));
    return scale * static_cast<float>(
                       stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left), static_cast<int>(right)));
}

bool GlyphAtlas::reserve(glm::ivec2 size, glm::ivec2& at) {
    // A glyph 20 wide with the cursor at x = 1010 would need 1031 columns, so a new shelf opens
    // below the tallest glyph of this one. The move stays even if the height check then refuses,
    // and a shorter glyph may still fit there.
    if (cursor_.x + size.x + padding > Size) {
        cursor_ = {0, cursor_.y + shelfHeight_ + padding};
        shelfHeight_ = 0;
    }
    if (cursor_.y + size.y + padding > Size) {
        return false;
    }
    at = cursor_;
    cursor_.x += size.x + padding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(int pixelSize, char32_t codepoint) {
    const auto key = std::make_pair(pixelSize, codepoint);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) {
        return &found->second;
    }
    const stbtt_fontinfo& info = font_->info;
    const int code = static_cast<int>(codepoint);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&info, code, &advance, &bearing);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is relative to the pen on the baseline with y down: (1, -12) to (9, 0) gives size 8
    // x 12 and offset (1, -12).
    stbtt_GetCodepointBitmapBox(&info, code, scale, scale, &x0, &y0, &x1, &y1);
    Glyph made;
    made.size = {x1 - x0, y1 - y0};
    made.offset = {x0, y0};
    made.advance = static_cast<float>(advance) * scale;
    // A glyph larger than the whole atlas could never fit: it keeps its advance and shows nothing.
    const bool fits = made.size.x + padding <= Size && made.size.y + whiteSide + 2 * padding <= Size;
    // The height test leaves five rows for the white block and two paddings, so a glyph that
    // passes finds room after clear(), at worst on the second shelf at (0, 4).
    if (made.size.x > 0 && made.size.y > 0 && fits) {
        if (!reserve(made.size, made.atlas)) {
            full_ = true;
            return nullptr;
        }
        unsigned char* corner = pixels_.data() + static_cast<size_t>(made.atlas.y) * Size + made.atlas.x;
        stbtt_MakeCodepointBitmap(&info, corner, made.size.x, made.size.y, Size, scale, scale, code);
        changed_ = true;
    } else {
        made.size = {0, 0}; // a space: only its advance counts
    }
    return &glyphs_.emplace(key, made).first->second;
}

} // namespace Tessaro::App
