/*
 * Converts between UTF-8, UTF-16 and code points, and checks or repairs UTF-8. Reading goes
 * through readRaw, which moves the position on by at least one byte per call, so the loops over a
 * text end. The converters see U+FFFD for an ill-formed part, while the check and the repair look
 * at the raw marker. Writing goes through append, apart from well-formed sequences that
 * toWellFormed copies as they stand.
 */
#include "library/cryptography/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace Varnel::Cryptography {

namespace {

// Not a code point: marks an ill-formed part.
constexpr char32_t ILL_FORMED = 0xFFFFFFFF;

// Reads one code point at position, moving position past it. A sequence is ill-formed as soon as a
// byte falls outside the range its lead byte allows; the bytes read up to there count as one part.
char32_t readRaw(std::string_view text, std::size_t& position, bool allowSurrogates) {
    // The position must be inside the text; the callers' loop conditions see to that.
    const auto lead = static_cast<std::uint8_t>(text[position++]);
    if (lead < 0x80) {
        return lead;
    }
    int following = 0;
    char32_t value = 0;
    // These bounds apply to the next byte only. Some lead bytes narrow them for the second byte,
    // and the loop widens them again after it.
    std::uint8_t lower = 0x80;
    std::uint8_t upper = 0xBF;
    // C0 and C1 could only begin overlong forms of values below 0x80, so they fall through to the
    // ill-formed branch, as stray continuation bytes do.
    if (lead >= 0xC2 && lead <= 0xDF) {
        following = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        following = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0) {
            lower = 0xA0; // no overlong forms
        } else if (lead == 0xED && !allowSurrogates) {
            upper = 0x9F; // no surrogates
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        following = 3;
        value = lead & 0x07u;
        if (lead == 0xF0) {
            // A second byte below 90 would give a value under 0x10000, which fits in three bytes.
            lower = 0x90;
        } else if (lead == 0xF4) {
            upper = 0x8F; // nothing above U+10FFFF
        }
    } else {
        return ILL_FORMED;
    }
    for (int i = 0; i < following; ++i) {
        if (position >= text.size()) {
            return ILL_FORMED;
        }
        const auto next = static_cast<std::uint8_t>(text[position]);
        // The offending byte is not consumed, so it begins the next read: E2 82 41 gives one
        // ill-formed part and then "A".
        if (next < lower || next > upper) {
            return ILL_FORMED;
        }
        // For E2 82 AC, value goes from 0x2 to 0x82 and then to 0x20AC.
        value = (value << 6) | (next & 0x3Fu);
        ++position;
        lower = 0x80;
        upper = 0xBF;
    }
    return value;
}

char32_t readCodePoint(std::string_view text, std::size_t& position, bool allowSurrogates) {
    const char32_t codePoint = readRaw(text, position, allowSurrogates);
    return codePoint == ILL_FORMED ? Utf8::REPLACEMENT_CHARACTER : codePoint;
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u32string Utf8::toCodePoints(std::string_view text, bool allowSurrogates) {
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        codePoints += readCodePoint(text, position, allowSurrogates);
    }
    return codePoints;
}

std::u16string Utf8::toUtf16(std::string_view text, bool allowSurrogates) {
    std::u16string units;
    // Enough for any input: a four-byte sequence gives two units, and anything shorter gives one.
    units.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codePoint = readCodePoint(text, position, allowSurrogates);
        if (codePoint >= 0x10000) {
            // U+1F600 has offset 0xF600; its upper bits 0x3D give D83D and its low ten bits 0x200
            // give DE00.
            const char32_t offset = codePoint - 0x10000;
            units += static_cast<char16_t>(0xD800 + (offset >> 10));
            units += static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
        } else {
            units += static_cast<char16_t>(codePoint);
        }
    }
    return units;
}

std::string Utf8::fromUtf16(std::u16string_view units) {
    std::string text;
    // Three bytes per unit is the most needed, since a surrogate pair takes four bytes for two
    // units.
    text.reserve(units.size() * 3);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step of i skips the
            // low half, which would otherwise be written again.
            append(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            append(text, unit);
        }
    }
    return text;
}

void Utf8::append(std::string& text, char32_t codePoint) {
    const auto byte = [&text](char32_t value) { text += static_cast<char>(static_cast<std::uint8_t>(value)); };
    if (codePoint < 0x80) {
        byte(codePoint);
    } else if (codePoint < 0x800) {
        byte(0xC0 | (codePoint >> 6));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        // Surrogates are written here like any other value; fromUtf16 relies on that to keep
        // unpaired ones.
        byte(0xE0 | (codePoint >> 12));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint <= 0x10FFFF) {
        byte(0xF0 | (codePoint >> 18));
        byte(0x80 | ((codePoint >> 12) & 0x3F));
        byte(0x80 | ((codePoint >> 6) & 0x3F));
        byte(0x80 | (codePoint & 0x3F));
    } else {
        append(text, REPLACEMENT_CHARACTER);
    }
}

bool Utf8::isWellFormed(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        // Tests the marker and not U+FFFD, because a U+FFFD properly written in the text is
        // well-formed.
        if (readRaw(text, position, false) == ILL_FORMED) {
            return false;
        }
    }
    return true;
}

std::string Utf8::toWellFormed(std::string_view text) {
    std::string wellFormed;
    // Only a starting size: a single stray byte grows to the three bytes of U+FFFD.
    wellFormed.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const std::size_t start = position;
        if (readRaw(text, position, false) == ILL_FORMED) {
            append(wellFormed, REPLACEMENT_CHARACTER);
        } else {
            wellFormed.append(text.substr(start, position - start));
        }
    }
    return wellFormed;
}

} // namespace Varnel::Cryptography
