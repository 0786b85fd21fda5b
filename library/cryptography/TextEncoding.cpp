/*
 * Maps encoding names to enum values and back, and turns UTF-8 text into the bytes of a chosen
 * encoding. Names are reduced to a compact uppercase form before the table search. Conversion
 * decodes the text through Utf8, except when the target is UTF-8 itself, and then writes each unit
 * in the wanted byte order.
 */
#include "library/cryptography/TextEncoding.h"

#include "library/cryptography/Utf8.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <array>
#include <cctype>
#include <fmt/format.h>
#include <utility>

namespace Varnel::Cryptography {

namespace {

// Compared without "-" and "_" and in any case, so "UTF-8", "utf8" and "Utf_8" are one name.
constexpr std::array<std::pair<std::string_view, TextEncoding>, 11> ENCODING_NAMES = {{
    {"UTF8", TextEncoding::UTF8},
    {"ASCII", TextEncoding::ASCII},
    {"USASCII", TextEncoding::ASCII},
    {"UTF16", TextEncoding::UTF16LE},
    {"UTF16LE", TextEncoding::UTF16LE},
    {"UNICODE", TextEncoding::UTF16LE},
    {"UTF16BE", TextEncoding::UTF16BE},
    {"BIGENDIANUNICODE", TextEncoding::UTF16BE},
    {"UTF32", TextEncoding::UTF32LE},
    {"UTF32LE", TextEncoding::UTF32LE},
    {"UTF32BE", TextEncoding::UTF32BE},
}};

// Table entries must already be in this form: one with a lowercase letter, "-" or "_" could never
// match. Other characters stay, so "UTF 8" with a space is unknown.
std::string normalized(std::string_view name) {
    std::string compact;
    for (char c : name) {
        if (c != '-' && c != '_') {
            // toupper is undefined for negative values other than EOF, which a plain char above
            // 127 can be, hence the unsigned cast.
            compact += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return compact;
}

void appendUnit(std::vector<std::uint8_t>& bytes, std::uint32_t unit, int width, bool bigEndian) {
    for (int i = 0; i < width; ++i) {
        // For unit 0x20AC and width 2, little-endian shifts by 0 then 8 and writes AC 20;
        // big-endian shifts by 8 then 0 and writes 20 AC.
        const int shift = 8 * (bigEndian ? width - 1 - i : i);
        bytes.push_back(static_cast<std::uint8_t>(unit >> shift));
    }
}

} // namespace

TextEncoding TextEncodingExtension::parse(std::string_view name) {
    const std::string compact = normalized(name);
    for (const auto& [known, encoding] : ENCODING_NAMES) {
        if (known == compact) {
            return encoding;
        }
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>(
        "TextEncodingExtension", fmt::format("\"{0}\" is not a known text encoding.", name));
}

std::string TextEncodingExtension::getName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::UTF8:
        return "UTF-8";
    case TextEncoding::ASCII:
        return "ASCII";
    case TextEncoding::UTF16LE:
        return "UTF-16LE";
    case TextEncoding::UTF16BE:
        return "UTF-16BE";
    case TextEncoding::UTF32LE:
        return "UTF-32LE";
    case TextEncoding::UTF32BE:
        return "UTF-32BE";
    }
    // Reached for a value outside the enum, such as one cast from an integer; it gives the number
    // where encode would throw.
    return std::to_string(static_cast<int>(encoding));
}

std::vector<std::uint8_t> TextEncodingExtension::encode(std::string_view text, TextEncoding encoding) {
    std::vector<std::uint8_t> bytes;
    switch (encoding) {
    case TextEncoding::UTF8:
        // Copied without decoding, so ill-formed parts stay as they are.
        bytes.assign(text.begin(), text.end());
        return bytes;
    case TextEncoding::ASCII:
        for (char32_t codePoint : Utf8::toCodePoints(text)) {
            // One "?" per code point, however many bytes it took; ill-formed parts arrive as
            // U+FFFD and so become "?" too.
            bytes.push_back(codePoint < 0x80 ? static_cast<std::uint8_t>(codePoint) : std::uint8_t{'?'});
        }
        return bytes;
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE:
        // A code point above U+FFFF arrives as two surrogate units and so takes four bytes.
        for (char16_t unit : Utf8::toUtf16(text)) {
            appendUnit(bytes, unit, 2, encoding == TextEncoding::UTF16BE);
        }
        return bytes;
    case TextEncoding::UTF32LE:
    case TextEncoding::UTF32BE:
        for (char32_t codePoint : Utf8::toCodePoints(text)) {
            appendUnit(bytes, codePoint, 4, encoding == TextEncoding::UTF32BE);
        }
        return bytes;
    }
    Tools::CommonTools::throwException<Platform::ArgumentException>(
        "TextEncodingExtension", fmt::format("{0} is not a text encoding.", static_cast<int>(encoding)));
}

} // namespace Varnel::Cryptography
