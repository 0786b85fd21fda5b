/*
 * Checks content paths and filters the flat file list a source gives. Folders count here only as
 * path prefixes, so the two listing functions find files in subfolders too.
 */
#include "platform/content/ContentSource.h"

#include <algorithm>

namespace Platform {

bool isContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') {
        return false;
    }
    // Where char is signed, the bytes of UTF-8 letters outside ASCII are negative; c >= 0 keeps
    // them from counting as control characters.
    if (std::any_of(path.begin(), path.end(), [](char c) { return c == '\\' || (c >= 0 && c < ' ') || c == 127; })) {
        return false;
    }
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::string contentPath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (!path.empty()) {
        path += '/';
    }
    path += name;
    return path;
}

std::vector<std::string> contentNames(const ContentSource& source, std::string_view folder, std::string_view suffix) {
    // The slash at the end keeps "scenes" from matching "scenes2/x"; an empty folder gives an
    // empty prefix, which matches every file.
    const std::string prefix = contentPath(folder, "");
    std::vector<std::string> names;
    for (const std::string& file : source.files()) {
        // The size test asks for at least one character between prefix and suffix, which also
        // keeps the length passed to substr from wrapping.
        if (file.starts_with(prefix) && file.size() > prefix.size() + suffix.size() && file.ends_with(suffix)) {
            names.push_back(file.substr(prefix.size(), file.size() - prefix.size() - suffix.size()));
        }
    }
    // Cutting the suffix can change the order: "a-b.json" sorts before "a.json", but "a" before
    // "a-b".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> contentFilesUnder(const ContentSource& source, std::string_view folder,
                                           const std::vector<std::string_view>& suffixes) {
    const std::string prefix = contentPath(folder, "");
    std::vector<std::string> found;
    for (const std::string& file : source.files()) {
        // With no slash, rfind gives npos and adding 1 wraps to 0, so the whole path is the name.
        const std::string_view name = std::string_view(file).substr(file.rfind('/') + 1);
        const bool named = std::any_of(suffixes.begin(), suffixes.end(), [&](std::string_view suffix) {
            return name.size() > suffix.size() && name.ends_with(suffix);
        });
        if (file.starts_with(prefix) && named) {
            found.push_back(file);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace Platform
