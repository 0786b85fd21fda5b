#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Varnel::Cryptography {

// The encodings text can be hashed in. Text in the game is UTF-8; the others are for digests that must
// match ones made from the same text in another encoding elsewhere.
enum class TextEncoding {
    UTF8,
    ASCII,
    UTF16LE,
    UTF16BE,
    UTF32LE,
    UTF32BE,
};

class TextEncodingExtension {
public:
    TextEncodingExtension() = delete;

    // In any case, with or without "-" and "_": "UTF-8", "ASCII" ("US-ASCII"), "UTF-16" ("UTF-16LE",
    // "Unicode"), "UTF-16BE" ("BigEndianUnicode"), "UTF-32" ("UTF-32LE"), "UTF-32BE". Anything else, the
    // empty name too, is an argument error.
    static TextEncoding parse(std::string_view name);
    static std::string getName(TextEncoding encoding);

    // The bytes of the UTF-8 text in the encoding, without a byte-order mark. UTF-8 gives the text's own
    // bytes; the others read ill-formed parts as U+FFFD first, and ASCII writes "?" for every character
    // above 127.
    static std::vector<std::uint8_t> encode(std::string_view text, TextEncoding encoding);
};

} // namespace Varnel::Cryptography
