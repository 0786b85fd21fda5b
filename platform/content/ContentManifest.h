#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The list of every content file, made by the build beside the content and shipped with it: one
// content path a line ("scenes/Level_0_0.scene.json"), in any order; empty lines and lines starting
// with '#' are skipped. It stands in for listing folders where the content is not a folder.
struct ContentManifest {
    static constexpr const char* FileName = "manifest.txt";
    // The largest manifest read; a longer one is refused rather than read on.
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;

    // The paths, sorted and each once. Raises FormatException naming the file and the line of the
    // first path that is not a content path (absolute, leaving the root, with backslashes...).
    static std::vector<std::string> parse(std::string_view text, const std::string& file);
};

} // namespace Platform
