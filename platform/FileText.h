#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// At most `most` + 1 bytes of a file: one byte past the limit tells a file within it from a longer
// one (or an endless device) without reading on. Nothing when the file cannot be opened or read.
std::optional<std::string> readAtMost(const std::filesystem::path& file, std::size_t most);

} // namespace Platform
