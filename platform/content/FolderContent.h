#pragma once

#include "platform/content/ContentSource.h"

#include <filesystem>

namespace Platform {

// Content straight from a folder on disk, listed by walking it on each call: tools, tests and a
// designer's folder without a manifest. Only regular files are read (a device or a pipe could go on
// for ever), and a file the folder gains later is seen at once.
class FolderContent : public ContentSource {
public:
    explicit FolderContent(std::filesystem::path root) : root_(std::move(root)) {}

    std::optional<std::string> read(const std::string& path, std::size_t most) const override;
    bool contains(const std::string& path) const override;
    std::vector<std::string> files() const override { return listFolder(root_); }
    std::string describe() const override { return "the content folder " + root_.string(); }
    std::filesystem::path folder() const override { return root_; }

    // Every regular file under root as a content path, sorted; none when it cannot be read.
    static std::vector<std::string> listFolder(const std::filesystem::path& root);

private:
    std::filesystem::path root_;
};

} // namespace Platform
