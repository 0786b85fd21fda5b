#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/content/ContentSource.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// The game's clips by name: "coin" is <folder>/coin.wav of the content, decoded on first use and
// kept, so every user of a name shares one clip object.
class AudioClipLibrary {
public:
    // The largest clip file read (the longest music loop is a few megabytes).
    static constexpr std::size_t MaxFileBytes = 64 * 1024 * 1024;

    AudioClipLibrary(std::shared_ptr<const ContentSource> content, std::string folder)
        : content_(std::move(content)), folder_(std::move(folder)) {}
    // On a plain folder of clips (tools and tests).
    explicit AudioClipLibrary(const std::filesystem::path& folder);

    // Raises ArgumentException when there is no such clip, FormatException when its file is bad.
    std::shared_ptr<const AudioClip> load(const std::string& name);
    bool has(const std::string& name) const;
    // A clip made in code (tools and tests), found by its name from now on.
    std::shared_ptr<const AudioClip> add(AudioClip clip);

private:
    std::string fileOf(const std::string& name) const { return contentPath(folder_, name + ".wav"); }

    std::shared_ptr<const ContentSource> content_;
    std::string folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace Platform
