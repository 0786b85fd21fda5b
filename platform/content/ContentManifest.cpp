/*
 * Turns the manifest's text into a sorted list of paths, going line by line and stopping with an
 * exception at the first bad one.
 */
#include "platform/content/ContentManifest.h"

#include "platform/Errors.h"
#include "platform/content/ContentSource.h"

#include <algorithm>

namespace Platform {

std::vector<std::string> ContentManifest::parse(std::string_view text, const std::string& file) {
    if (text.size() > MaxBytes) {
        throw FormatException(file + ": larger than " + std::to_string(MaxBytes / (1024 * 1024)) +
                              " MB, the most a manifest may be");
    }
    std::vector<std::string> paths;
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view entry = text.substr(start, end - start);
        start = end + 1;
        // The '\r' goes first, so an empty line with a Windows ending is skipped, not refused as a
        // control character.
        if (entry.ends_with('\r')) {
            entry.remove_suffix(1);
        }
        if (entry.empty() || entry.front() == '#') {
            continue;
        }
        if (!isContentPath(entry)) {
            throw FormatException(file + ": line " + std::to_string(line) +
                                  ": not a path under the content folder (relative, '/' between folders, no \"..\")");
        }
        paths.emplace_back(entry);
    }
    std::sort(paths.begin(), paths.end());
    // unique drops only equal neighbours, so it needs the sort before it.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace Platform
