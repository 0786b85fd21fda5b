#include "platform/audio/AudioClipLibrary.h"

#include "platform/Errors.h"
#include "platform/audio/WavFile.h"

namespace Platform {

namespace {
bool plainName(const std::string& name) {
    // Names are file stems: nothing that could step out of the folder.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}
} // namespace

std::shared_ptr<const AudioClip> AudioClipLibrary::load(const std::string& name) {
    if (auto found = clips_.find(name); found != clips_.end()) {
        return found->second;
    }
    const auto file = folder_ / (name + ".wav");
    if (!plainName(name) || !std::filesystem::is_regular_file(file)) {
        throw ArgumentException("no audio clip \"" + name + "\" (looked for " + file.string() + ")");
    }
    auto clip = std::make_shared<const AudioClip>(WavFile::read(file, name));
    clips_.emplace(name, clip);
    return clip;
}

bool AudioClipLibrary::has(const std::string& name) const {
    return clips_.count(name) > 0 || (plainName(name) && std::filesystem::is_regular_file(folder_ / (name + ".wav")));
}

std::shared_ptr<const AudioClip> AudioClipLibrary::add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    clips_[shared->name()] = shared;
    return shared;
}

} // namespace Platform
