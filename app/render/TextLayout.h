#pragma once

#include "app/render/GlyphAtlas.h"

#include <string>
#include <vector>

namespace Tessaro::App {

// A label's text broken into the lines it is drawn in, measured with the font's own advances and
// kerning at one pixel size. The renderer draws these lines, and the tests measure them against
// the rectangles they must stay inside.
struct TextLayout {
    struct Line {
        std::u32string text;
        float width = 0; // in pixels
    };
    std::vector<Line> lines;
    GlyphAtlas::Metrics metrics;
    float lineHeight = 0; // baseline to baseline, whole pixels

    float width() const;
    // From the first line's ascent to the last line's descent.
    float height() const;

    // Lines break at '\n'; with a wrap width above 0 they also break between words to stay within
    // it, and a word wider than that on its own is broken between its characters. Bytes that are
    // not UTF-8 show as the replacement character.
    static TextLayout of(GlyphAtlas& atlas, int pixelSize, const std::string& text, float wrapWidth);
};

// Code points of UTF-8 text split at '\n' ('\r' dropped).
std::vector<std::u32string> decodeLines(const std::string& text);

} // namespace Tessaro::App
