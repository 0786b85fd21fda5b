#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Tessaro::App {

// Writes RGBA pixels, rows from the top down, as a PNG file. False when the file cannot be written.
class PngFile {
public:
    static bool write(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba);
};

} // namespace Tessaro::App
