#pragma once

#include "platform/content/ContentSource.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Tessaro::App {

// The game's content read through SDL's file access, which serves a phone package's assets as it
// does a desktop's files. The list of files is the manifest shipped beside the content; a folder
// on disk without one (a designer's, a test's) is listed by walking it once, when it is opened.
// A file missing from the list is missing, whatever the disk holds.
class SdlContent : public Platform::ContentSource {
public:
    // The content under root (empty: the package's own assets, paths as they are). Raises
    // FormatException when the manifest is bad.
    static std::shared_ptr<SdlContent> open(const std::filesystem::path& root);
    // Where an installed game's content lies: beside the program, at the path from the program's
    // folder to the content that the build recorded; empty when SDL cannot tell the program's folder.
    static std::filesystem::path installedFolder();

    std::optional<std::string> read(const std::string& path, std::size_t most) const override;
    bool contains(const std::string& path) const override;
    std::vector<std::string> files() const override { return files_; }
    std::string describe() const override;
    std::filesystem::path folder() const override { return root_; }
    // Whether the list came from a manifest (else from walking the folder).
    bool hasManifest() const { return hasManifest_; }

private:
    SdlContent(std::filesystem::path root) : root_(std::move(root)) {}
    std::optional<std::string> readAny(const std::string& path, std::size_t most) const;

    std::filesystem::path root_;
    std::vector<std::string> files_;
    bool hasManifest_ = false;
};

} // namespace Tessaro::App
