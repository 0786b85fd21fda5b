/*
 * Turns a UTF-8 string into measured lines: decodeLines splits it into paragraphs of code points,
 * measure sums advances and kerning from the atlas, and wrap breaks the paragraphs that are wider
 * than the limit. The widths hold for one pixel size, so the text must be drawn at the size it was
 * laid out with.
 */
#include "app/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace Tessaro::App {

std::vector<std::u32string> decodeLines(const std::string& text) {
    std::vector<std::u32string> lines(1);
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // One byte is skipped, not the whole sequence, so decoding resumes at the next byte:
            // 0xC3 followed by 'A' gives a replacement character and then the 'A'.
            lines.back().push_back(U'\uFFFD');
            ++i;
            continue;
        }
        i += static_cast<size_t>(length);
        if (code == U'\n') {
            lines.emplace_back();
        } else if (code != U'\r') {
            lines.back().push_back(code);
        }
    }
    return lines;
}

namespace {

float measure(GlyphAtlas& atlas, int pixelSize, const std::u32string& line) {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (const GlyphAtlas::Glyph* glyph = atlas.glyph(pixelSize, line[i])) {
            width += glyph->advance;
        }
        if (i + 1 < line.size()) {
            width += atlas.kerning(pixelSize, line[i], line[i + 1]);
        }
    }
    return width;
}

// Greedy: as many words on a line as fit, blanks between words dropped at the breaks.
void wrap(GlyphAtlas& atlas, int pixelSize, const std::u32string& paragraph, float limit,
          std::vector<TextLayout::Line>& out) {
    std::u32string line;
    size_t at = 0;
    const auto flush = [&] {
        out.push_back({line, measure(atlas, pixelSize, line)});
        line.clear();
    };
    // The bound is inclusive so that a trailing blank still yields a last, empty word; at then
    // becomes size() + 1 and ends the loop.
    while (at <= paragraph.size()) {
        const size_t end = std::min(paragraph.find(U' ', at), paragraph.size());
        std::u32string word = paragraph.substr(at, end - at);
        at = end + 1;
        std::u32string joined = line.empty() ? word : line + U' ' + word;
        if (measure(atlas, pixelSize, joined) <= limit) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) {
            flush();
        }
        // A word too long for a line of its own goes character by character.
        while (measure(atlas, pixelSize, word) > limit && word.size() > 1) {
            // Takes at least one character even if that alone is too wide, so the word shrinks
            // each round and the loop ends. At least one character stays behind to start the next
            // line.
            size_t fits = 1;
            while (fits + 1 < word.size() && measure(atlas, pixelSize, word.substr(0, fits + 1)) <= limit) {
                ++fits;
            }
            line = word.substr(0, fits);
            flush();
            word.erase(0, fits);
        }
        line = std::move(word);
    }
    flush();
}

} // namespace

TextLayout TextLayout::of(GlyphAtlas& atlas, int pixelSize, const std::string& text, float wrapWidth) {
    TextLayout layout;
    layout.metrics = atlas.metrics(pixelSize);
    layout.lineHeight = std::round(layout.metrics.lineHeight());
    for (const std::u32string& paragraph : decodeLines(text)) {
        if (wrapWidth > 0 && measure(atlas, pixelSize, paragraph) > wrapWidth) {
            wrap(atlas, pixelSize, paragraph, wrapWidth, layout.lines);
        } else {
            layout.lines.push_back({paragraph, measure(atlas, pixelSize, paragraph)});
        }
    }
    return layout;
}

float TextLayout::width() const {
    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

float TextLayout::height() const {
    // With ascent 12, descent -4 and line height 18, three lines give 12 + 4 + 36 = 52. There must
    // be at least one line, which TextLayout::of ensures even for an empty text.
    return metrics.ascent - metrics.descent + lineHeight * static_cast<float>(lines.size() - 1);
}

} // namespace Tessaro::App
