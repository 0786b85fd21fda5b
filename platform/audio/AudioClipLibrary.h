#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Platform {

// The game's clips by name: "coin" is <folder>/coin.wav, decoded on first use and kept, so every
// user of a name shares one clip object.
class AudioClipLibrary {
public:
    explicit AudioClipLibrary(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }
    // Raises ArgumentException when there is no such clip, FormatException when its file is bad.
    std::shared_ptr<const AudioClip> load(const std::string& name);
    bool has(const std::string& name) const;
    // A clip made in code (tools and tests), found by its name from now on.
    std::shared_ptr<const AudioClip> add(AudioClip clip);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

} // namespace Platform
