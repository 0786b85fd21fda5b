/*
 * Builds a tree of volume groups from a JSON document and turns a group's decibels into one linear
 * gain. parse() checks the document through MixerReader and stops at the first fault with a
 * FormatException, so a caller gets a complete mixer or none. Names are resolved to indexes into
 * groups_ while parsing; as groups are not added, removed or reordered afterwards, those indexes
 * stay valid. An exposed parameter holds no value itself: setFloat() and getFloat() look up its
 * name and work on the volume of the group it is bound to.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/Errors.h"
#include "platform/audio/Decibels.h"
#include "platform/serialization/SceneFormat.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Platform {

using Serialization::Json;

namespace {

// Reads one mixer file, failing with the file, the JSON pointer and what was expected.
class MixerReader {
public:
    explicit MixerReader(std::string file) : file_(std::move(file)) {}

    // An empty pointer stands for the document root and is printed as "/". A bad parent in the
    // third group reads: Mixer.json: /groups/2/parent: no group "Drums" before this one.
    [[noreturn]] void fail(const std::string& pointer, const std::string& what) const {
        throw FormatException(file_ + ": " + (pointer.empty() ? "/" : pointer) + ": " + what);
    }

    // Tests for an object first, since the callers go on to look up keys in it. Refusing unknown
    // keys turns a typo such as "volum" into an error instead of a group left at 0 dB.
    void onlyKeys(const Json& object, const std::string& pointer, std::initializer_list<const char*> keys) const {
        if (!object.is_object()) {
            fail(pointer, "expected an object, got " + Serialization::describe(object));
        }
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; })) {
                fail(pointer + "/" + key, "unknown key");
            }
        }
    }
    // A missing key is reported at the object, a wrong or empty value at the key itself:
    // "/groups/1" against "/groups/1/parent".
    std::string text(const Json& object, const std::string& pointer, const char* key) const {
        if (!object.contains(key)) {
            fail(pointer, std::string("missing \"") + key + "\"");
        }
        const Json& value = object[key];
        if (!value.is_string() || value.get<std::string>().empty()) {
            fail(pointer + "/" + key, "expected a name, got " + Serialization::describe(value));
        }
        return value.get<std::string>();
    }
    const Json& list(const Json& object, const char* key) const {
        if (!object.contains(key) || !object[key].is_array()) {
            fail(std::string("/") + key, "expected a list");
        }
        return object[key];
    }

private:
    std::string file_;
};

} // namespace

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    groups_.push_back(Group{"Master", -1, 0.0f});
}

std::shared_ptr<AudioMixer> AudioMixer::load(const std::filesystem::path& file) {
    const std::string fileName = file.filename().string();
    return parse(Serialization::SceneFormat::readJson(file, fileName), file.stem().string(), fileName);
}

std::shared_ptr<AudioMixer> AudioMixer::parse(const Json& document, const std::string& name,
                                              const std::string& fileName) {
    MixerReader reader(fileName);
    reader.onlyKeys(document, "", {"format", "groups", "parameters"});
    if (!document.contains("format") || document["format"] != Format) {
        reader.fail("/format", "expected format " + std::to_string(Format));
    }
    auto mixer = std::make_shared<AudioMixer>(name);
    // The constructor has added its own "Master". If it stayed, the file's first group would land
    // at index 1, and one named "Master" would be refused as a duplicate.
    mixer->groups_.clear();

    const Json& groups = reader.list(document, "groups");
    // AudioSystem::gainOf() falls back to index 0, so a parsed mixer must have at least one group.
    if (groups.empty()) {
        reader.fail("/groups", "a mixer needs its master group");
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const std::string at = "/groups/" + std::to_string(i);
        const Json& entry = groups[i];
        reader.onlyKeys(entry, at, {"name", "parent", "volume"});
        Group group{reader.text(entry, at, "name"), -1, 0.0f};
        if (mixer->findGroup(group.name) >= 0) {
            reader.fail(at + "/name", "a second group named \"" + group.name + "\"");
        }
        if (i == 0 && entry.contains("parent")) {
            reader.fail(at + "/parent", "the first group is the master and has no parent");
        }
        if (i > 0) {
            const std::string parent = reader.text(entry, at, "parent");
            // The new group is not in groups_ yet, so neither it nor a later one can be found
            // here. A parent's index is therefore lower than its child's, which rules out cycles
            // and lets the walk in groupGain() end.
            group.parent = mixer->findGroup(parent);
            if (group.parent < 0) {
                reader.fail(at + "/parent", "no group \"" + parent + "\" before this one");
            }
        }
        if (entry.contains("volume")) {
            const Json& volume = entry["volume"];
            // Written as !(x >= Silence) so that NaN fails too. Levels out of range are errors
            // here, while setGroupVolume() clamps them.
            if (!volume.is_number() || !(volume.get<float>() >= Decibels::Silence) ||
                volume.get<float>() > Decibels::Maximum) {
                reader.fail(at + "/volume", "expected decibels from -80 to 20, got " + Serialization::describe(volume));
            }
            group.volume = volume.get<float>();
        }
        mixer->groups_.push_back(std::move(group));
    }

    if (document.contains("parameters")) {
        const Json& parameters = reader.list(document, "parameters");
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            const std::string at = "/parameters/" + std::to_string(i);
            reader.onlyKeys(parameters[i], at, {"name", "group"});
            Parameter parameter{reader.text(parameters[i], at, "name"), 0};
            if (mixer->findParameter(parameter.name)) {
                reader.fail(at + "/name", "a second parameter named \"" + parameter.name + "\"");
            }
            const std::string group = reader.text(parameters[i], at, "group");
            // Bound by index, which is why the groups are read first. Several parameters may share
            // one group and then change the same volume.
            parameter.group = mixer->findGroup(group);
            if (parameter.group < 0) {
                reader.fail(at + "/group", "no group \"" + group + "\"");
            }
            mixer->parameters_.push_back(std::move(parameter));
        }
    }
    return mixer;
}

int AudioMixer::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Walks from the group up to the master, whose parent of -1 ends the loop. Gains multiply where
// decibels add: -6 dB under a master at -6 dB gives about 0.501 × 0.501 = 0.251, the gain of -12
// dB.
float AudioMixer::groupGain(int group) const {
    float gain = 1.0f;
    for (int at = group; at >= 0; at = groups_[static_cast<std::size_t>(at)].parent) {
        gain *= Decibels::toGain(groups_[static_cast<std::size_t>(at)].volume);
    }
    return gain;
}

void AudioMixer::setGroupVolume(int group, float decibels) {
    // Tested before the clamp, because std::clamp passes NaN through: comparisons with it are
    // false.
    if (std::isnan(decibels)) {
        throw ArgumentException("mixer " + name_ + ": a volume must be a number of decibels, got NaN");
    }
    // at() raises std::out_of_range for a bad index, including the -1 findGroup() gives for an
    // unknown name, which turns into a huge size_t.
    groups_.at(static_cast<std::size_t>(group)).volume = std::clamp(decibels, Decibels::Silence, Decibels::Maximum);
}

// The name is looked up first, so an unknown one gives false even when the value is NaN.
bool AudioMixer::setFloat(const std::string& name, float decibels) {
    const Parameter* parameter = findParameter(name);
    if (!parameter) {
        return false;
    }
    setGroupVolume(parameter->group, decibels);
    return true;
}

bool AudioMixer::getFloat(const std::string& name, float& out) const {
    const Parameter* parameter = findParameter(name);
    if (!parameter) {
        return false;
    }
    // The group's own level after clamping, without its parents': setFloat(name, 25) followed by
    // getFloat() gives 20.
    out = groups_[static_cast<std::size_t>(parameter->group)].volume;
    return true;
}

const AudioMixer::Parameter* AudioMixer::findParameter(std::string_view name) const {
    for (const auto& parameter : parameters_) {
        if (parameter.name == name) {
            return &parameter;
        }
    }
    return nullptr;
}

} // namespace Platform
