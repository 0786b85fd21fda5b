/*
 * Reads a file in binary chunks up to one byte past the limit.
 */
#include "platform/FileText.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace Platform {

std::optional<std::string> readAtMost(const std::filesystem::path& file, std::size_t most) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string text;
    std::array<char, 64 * 1024> chunk;
    while (text.size() <= most) {
        // For most = 10 the first read asks for 11 bytes.
        in.read(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), most + 1 - text.size())));
        if (in.gcount() <= 0) {
            break;
        }
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets failbit too, so only badbit counts as failure.
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

} // namespace Platform
