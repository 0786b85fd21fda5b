#include "platform/content/FolderContent.h"

#include "platform/FileText.h"

#include <algorithm>

namespace Platform {

bool FolderContent::contains(const std::string& path) const {
    std::error_code ignored; // a name too long for the file system is a missing file too
    return isContentPath(path) && std::filesystem::is_regular_file(root_ / path, ignored);
}

std::optional<std::string> FolderContent::read(const std::string& path, std::size_t most) const {
    if (!contains(path)) {
        return std::nullopt;
    }
    return readAtMost(root_ / path, most);
}

std::vector<std::string> FolderContent::listFolder(const std::filesystem::path& root) {
    // Folders linked in are walked too (a test's content of shipped folders), to a depth no content
    // needs, so a link to a folder above cannot walk for ever.
    constexpr int deepest = 16;
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::follow_directory_symlink, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it.depth() >= deepest) {
            it.disable_recursion_pending();
        }
        std::error_code ignored;
        if (it->is_regular_file(ignored)) {
            std::string path = it->path().lexically_relative(root).generic_string();
            if (isContentPath(path)) {
                files.push_back(std::move(path));
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace Platform
