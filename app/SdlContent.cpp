/*
 * Serves content files by relative path through SDL's file access, checked against a list fixed at
 * opening. That list comes from the manifest or, for a folder without a readable one, from walking
 * the folder. Lookups search the list, and read goes on to the file itself only for paths found
 * there.
 */
#include "app/SdlContent.h"

#include "platform/Log.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/FolderContent.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace Tessaro::App {

std::shared_ptr<SdlContent> SdlContent::open(const std::filesystem::path& root) {
    std::shared_ptr<SdlContent> content(new SdlContent(root));
    // This has to be readAny: the list is still empty here, so read would refuse the manifest.
    if (const auto manifest =
            content->readAny(Platform::ContentManifest::FileName, Platform::ContentManifest::MaxBytes)) {
        content->files_ = Platform::ContentManifest::parse(*manifest, Platform::ContentManifest::FileName);
        content->hasManifest_ = true;
    } else if (!root.empty()) {
        content->files_ = Platform::FolderContent::listFolder(root);
        Platform::Log::debug("No {} in {}: its files are listed from the folder", Platform::ContentManifest::FileName,
                             root.string());
    }
    return content;
}

std::filesystem::path SdlContent::installedFolder() {
    char* base = SDL_GetBasePath();
    if (!base) {
        return {};
    }
    std::filesystem::path program = base;
    SDL_free(base);
    return (program / TESSARO_CONTENT_FROM_PROGRAM).lexically_normal();
}

bool SdlContent::contains(const std::string& path) const {
    // A binary search needs files_ sorted by std::string's order, so whatever fills the list must
    // keep that order.
    return std::binary_search(files_.begin(), files_.end(), path);
}

std::optional<std::string> SdlContent::read(const std::string& path, std::size_t most) const {
    if (!contains(path)) {
        return std::nullopt;
    }
    return readAny(path, most);
}

std::string SdlContent::describe() const {
    return root_.empty() ? std::string("the packaged content") : "the content folder " + root_.string();
}

std::optional<std::string> SdlContent::readAny(const std::string& path, std::size_t most) const {
    if (!Platform::isContentPath(path)) {
        return std::nullopt;
    }
    // SDL opens folders and devices as well as files: only regular files are read on a disk.
    std::error_code error;
    // The overload with an error code gives false on a failed check instead of throwing, so an
    // unreadable path counts as missing.
    if (!root_.empty() && !std::filesystem::is_regular_file(root_ / path, error)) {
        return std::nullopt;
    }
    const std::string file = root_.empty() ? path : (root_ / path).string();
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (!stream) {
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, 64 * 1024> chunk;
    while (bytes.size() <= most) {
        // Up to one byte more than most is read, so a result longer than most tells the caller
        // that the file is too big. With most at 100000 the reads ask for 65536 and then 34465
        // bytes, 100001 in all.
        const std::size_t wanted = std::min(chunk.size(), most + 1 - bytes.size());
        const std::size_t got = SDL_RWread(stream, chunk.data(), 1, wanted);
        if (got == 0) {
            break;
        }
        bytes.append(chunk.data(), got);
    }
    SDL_RWclose(stream);
    return bytes;
}

} // namespace Tessaro::App
