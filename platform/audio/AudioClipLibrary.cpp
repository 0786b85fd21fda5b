/*
 * Finds clips by name, first among those already held, then in the content folder, where the file
 * is read, decoded and kept. Clips added from code go into the same map, so they take precedence
 * over files of the same name.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/Errors.h"
#include "platform/audio/WavFile.h"
#include "platform/content/FolderContent.h"

namespace Platform {

namespace {
bool plainName(const std::string& name) {
    // Names are file stems: nothing that could step out of the folder.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}
} // namespace

AudioClipLibrary::AudioClipLibrary(const std::filesystem::path& folder)
    : AudioClipLibrary(std::make_shared<FolderContent>(folder), "") {}

std::shared_ptr<const AudioClip> AudioClipLibrary::load(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    const std::string file = fileOf(name);
    // A name that isn't plain never reaches the content source and fails with the same error as a
    // missing file.
    const std::optional<std::string> bytes =
        plainName(name) ? content_->read(file, MaxFileBytes) : std::optional<std::string>();
    if (!bytes) {
        throw ArgumentException("no audio clip \"" + name + "\" (looked for " + file + " in " + content_->describe() +
                                ")");
    }
    const std::string fileName = name + ".wav";
    if (bytes->size() > MaxFileBytes) {
        throw FormatException(fileName + ": larger than " + std::to_string(MaxFileBytes / (1024 * 1024)) +
                              " MB, the most a clip may be");
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    auto clip = std::make_shared<const AudioClip>(WavFile::decode({data, bytes->size()}, name, fileName));
    // Stored only after decoding succeeds, so a bad file is read again on the next load.
    clips_.emplace(name, clip);
    return clip;
}

bool AudioClipLibrary::has(const std::string& name) const {
    // Doesn't decode, so load can still throw for a name reported here.
    return clips_.count(name) > 0 || (plainName(name) && content_->contains(fileOf(name)));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    // Replaces an earlier clip of that name; holders of the old one keep it.
    clips_[shared->name()] = shared;
    return shared;
}

} // namespace Platform
