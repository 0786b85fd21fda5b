#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Where the game's content is read from: files by their path under the content root
// ("scenes/Level_0_0.scene.json", '/' between folders) and the list of every file there is, so no
// reader walks folders (a phone package's assets are not files one can list). The front end serves
// it over SDL's file access; FolderContent reads a plain folder (tools and tests).
//
// Paths that are not content paths (absolute, with "..", "." or empty parts, backslashes or control
// characters) are never read: they are reported as missing.
class ContentSource {
public:
    virtual ~ContentSource() = default;

    // At most `most` + 1 bytes of the file, so a caller tells a file over its limit without reading
    // on; nothing when there is no such file or it cannot be read.
    virtual std::optional<std::string> read(const std::string& path, std::size_t most) const = 0;
    virtual bool contains(const std::string& path) const = 0;
    // Every file's path, sorted.
    virtual std::vector<std::string> files() const = 0;
    // Where the content is, for messages ("the content folder /usr/share/tessaro").
    virtual std::string describe() const = 0;
    // The folder on disk the paths are under; empty when the content is not a folder one can name.
    virtual std::filesystem::path folder() const = 0;
};

// Whether a source may be asked for the path (see above).
bool isContentPath(std::string_view path);
// folder + "/" + name, or name alone under the root (an empty folder).
std::string contentPath(std::string_view folder, std::string_view name);
// The files under folder whose names end with suffix, relative to folder and without the suffix
// ("Level_0_0" for scenes/Level_0_0.scene.json), sorted.
std::vector<std::string> contentNames(const ContentSource& source, std::string_view folder, std::string_view suffix);
// The files under folder whose names end with one of the suffixes, as full content paths, sorted.
std::vector<std::string> contentFilesUnder(const ContentSource& source, std::string_view folder,
                                           const std::vector<std::string_view>& suffixes);

} // namespace Platform
