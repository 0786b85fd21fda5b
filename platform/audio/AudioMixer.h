#pragma once

#include "platform/serialization/Json.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A tree of groups that sources play into, each with a volume in decibels, and the exposed
// parameters that settings and sliders change by name. The first group is the master; every other
// group names an earlier one as its parent, so a group's gain is its own volume times its parents'.
//
// The asset is <folder>/<name>.json:
//   {"format": 1,
//    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": -3}],
//    "parameters": [{"name": "music_volume_key", "group": "Music"}]}
class AudioMixer {
public:
    static constexpr int Format = 1;

    struct Group {
        std::string name;
        int parent = -1;     // index of the parent group; -1 for the master
        float volume = 0.0f; // decibels
    };
    // An exposed parameter: a name bound to one group's volume.
    struct Parameter {
        std::string name;
        int group = 0;
    };

    // A mixer with a lone "Master" group and no parameters.
    explicit AudioMixer(std::string name);

    // Raise FormatException naming the file, the JSON pointer and what was expected.
    static std::shared_ptr<AudioMixer> load(const std::filesystem::path& file);
    static std::shared_ptr<AudioMixer> parse(const Serialization::Json& document, const std::string& name,
                                             const std::string& fileName);

    const std::string& name() const { return name_; }
    const std::vector<Group>& groups() const { return groups_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    // -1 when there is no such group.
    int findGroup(std::string_view name) const;
    // The group's volume and every parent's, as one gain (0 when any of them is silent).
    float groupGain(int group) const;
    // Clamped to [Decibels::Silence, Decibels::Maximum]; NaN raises ArgumentException.
    void setGroupVolume(int group, float decibels);

    // Set an exposed parameter; false (and nothing changes) when the mixer does not expose it.
    // Values are clamped like group volumes.
    bool setFloat(const std::string& name, float decibels);
    // Reads an exposed parameter; false, leaving out untouched, when the mixer does not expose it.
    bool getFloat(const std::string& name, float& out) const;

private:
    const Parameter* findParameter(std::string_view name) const;

    std::string name_;
    std::vector<Group> groups_;
    std::vector<Parameter> parameters_;
};

} // namespace Platform
