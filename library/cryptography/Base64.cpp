/*
 * Turns bytes into padded Base64 and back through libcrypto, in pieces whose lengths fit an int.
 * Decoding first runs compactAndCheck, which drops white space, refuses malformed text and counts
 * the padding; only the compact copy reaches EVP_DecodeBlock, and the count then trims the surplus
 * bytes at the end.
 */
#include "library/cryptography/Base64.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <algorithm>
#include <fmt/format.h>
#include <openssl/evp.h>

namespace Varnel::Cryptography {

namespace {

// libcrypto counts in int; long texts go through in pieces of whole groups (3 bytes to 4 characters).
constexpr std::size_t BYTES_PER_PIECE = 3 * (1u << 20);
constexpr std::size_t CHARACTERS_PER_PIECE = 4 * (1u << 20);

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isInAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

[[noreturn]] void refuse(std::string_view reason) {
    Tools::CommonTools::throwException<Platform::FormatException>("Base64", reason);
}

// The text without white space, checked character by character; returns how many "=" end it.
std::size_t compactAndCheck(std::string_view text, std::string& compact) {
    compact.reserve(text.size());
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isWhiteSpace(c)) {
            continue;
        }
        if (c == '=') {
            ++padding;
        } else if (!isInAlphabet(c)) {
            // The position is zero-based and counts skipped white space, so it points into the
            // caller's text.
            refuse(fmt::format("the text holds a character that is not Base64 at position {0}.", i));
        } else if (padding > 0) {
            // Reached for text such as "QQ==QQ==", so two encoded texts joined together are
            // refused.
            refuse("padding \"=\" may only end the text.");
        }
        compact += c;
    }
    // Measured without white space: "QUI =" compacts to 4 characters and passes.
    if (compact.size() % 4 != 0) {
        refuse("the length of the text is not a multiple of 4.");
    }
    // "Q===" and "====" get through the length test, so the count needs a check of its own.
    if (padding > 2) {
        refuse("the text ends in more than two \"=\".");
    }
    return padding;
}

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    // Each started group of 3 bytes takes 4 characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    std::size_t written = 0;
    // Pieces before the last are multiples of 3 bytes, so padding can't land in the middle of the
    // text.
    for (std::size_t offset = 0; offset < bytes.size(); offset += BYTES_PER_PIECE) {
        const std::size_t length = std::min(BYTES_PER_PIECE, bytes.size() - offset);
        // Writes a closing NUL too, so each piece goes to a buffer of its own.
        std::vector<unsigned char> piece((length + 2) / 3 * 4 + 1);
        const int count = EVP_EncodeBlock(piece.data(), bytes.data() + offset, static_cast<int>(length));
        std::copy_n(piece.begin(), count, text.begin() + static_cast<std::ptrdiff_t>(written));
        written += static_cast<std::size_t>(count);
    }
    return text;
}

std::vector<std::uint8_t> Base64::decode(std::string_view text) {
    std::string compact;
    const std::size_t padding = compactAndCheck(text, compact);
    // Sized as if there were no padding: "QUI=" gets 3 bytes here and keeps 2 after the final
    // resize.
    std::vector<std::uint8_t> bytes(compact.size() / 4 * 3);
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < compact.size(); offset += CHARACTERS_PER_PIECE) {
        const std::size_t length = std::min(CHARACTERS_PER_PIECE, compact.size() - offset);
        const int count =
            EVP_DecodeBlock(bytes.data() + written, reinterpret_cast<const unsigned char*>(compact.data() + offset),
                            static_cast<int>(length));
        if (count < 0) {
            refuse("the text is not Base64.");
        }
        written += static_cast<std::size_t>(count);
    }
    // libcrypto decodes the padding as zero bytes.
    bytes.resize(written - padding);
    return bytes;
}

} // namespace Varnel::Cryptography
