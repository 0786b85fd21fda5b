#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tessaro::App {

// Glyphs of one TrueType font rasterised on first use, at whole pixel sizes, into one square
// coverage bitmap that the user-interface renderer uploads as a texture. When the bitmap is full a
// glyph is refused and the caller starts the atlas over (at a frame boundary, so no quad drawn in a
// frame points at a glyph that moved).
class GlyphAtlas {
public:
    static constexpr int Size = 1024;

    struct Glyph {
        glm::ivec2 atlas{0};  // top-left corner of the bitmap in the atlas
        glm::ivec2 size{0};   // of the bitmap, in pixels
        glm::ivec2 offset{0}; // of the bitmap's top-left from the pen on the baseline, y down
        float advance = 0;
    };
    struct Metrics {
        float ascent = 0;  // above the baseline
        float descent = 0; // below it, negative
        float lineGap = 0;
        float lineHeight() const { return ascent - descent + lineGap; }
    };

    // Empty, with the reason in error, when the font cannot be read.
    static std::unique_ptr<GlyphAtlas> load(const std::filesystem::path& font, std::string& error);
    // From the font file's bytes; name is how the reason names it.
    static std::unique_ptr<GlyphAtlas> fromBytes(const std::string& data, const std::string& name, std::string& error);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    Metrics metrics(int pixelSize) const;
    float kerning(int pixelSize, char32_t left, char32_t right) const;
    // nullptr when the atlas has no room left for it.
    const Glyph* glyph(int pixelSize, char32_t codepoint);
    bool full() const { return full_; }
    // Forgets every glyph; the white block stays.
    void clear();

    // Size x Size coverage, one byte a pixel, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // True once after glyphs were added or the atlas was cleared.
    bool takeChanged() { return std::exchange(changed_, false); }
    // The middle of a block of full coverage: solid rectangles sample it.
    glm::vec2 whiteUv() const { return glm::vec2(1.5f) / static_cast<float>(Size); }

private:
    struct Font;
    explicit GlyphAtlas(std::unique_ptr<Font> font);
    bool reserve(glm::ivec2 size, glm::ivec2& at);

    std::unique_ptr<Font> font_;
    std::vector<std::uint8_t> pixels_;
    std::map<std::pair<int, char32_t>, Glyph> glyphs_;
    glm::ivec2 cursor_{0};
    int shelfHeight_ = 0;
    bool full_ = false;
    bool changed_ = true;
};

} // namespace Tessaro::App
