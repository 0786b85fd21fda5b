/*
 * Encodes a tightly packed pixel buffer, refusing empty sizes and buffers not exactly four bytes a
 * pixel: 2 x 3 pixels need 24 bytes.
 */
#include "app/render/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace Tessaro::App {

bool PngFile::write(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
    if (size.x <= 0 || size.y <= 0 || rgba.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}

} // namespace Tessaro::App
