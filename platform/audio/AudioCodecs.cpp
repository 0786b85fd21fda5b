/*
 * Turns asset names in scene JSON into shared clips and mixers through the current audio system.
 * Both readers treat null as clearing the field, refuse other non-strings, and look for the audio
 * system only once they have a name, so null fields can be read without one.
 */
#include "platform/audio/AudioCodecs.h"

#include "platform/audio/AudioSystem.h"

namespace Platform::Serialization {

namespace {
AudioSystem& requireAudio(const std::string& what, ReadContext& context) {
    AudioSystem* system = AudioSystem::find();
    if (!system) {
        context.fail("no audio system to load " + what + " from");
    }
    // Relies on context.fail not returning, as the pointer is null in that case.
    return *system;
}
} // namespace

void Codec<std::shared_ptr<const AudioClip>>::read(std::shared_ptr<const AudioClip>& out, const Json& value,
                                                   ReadContext& context) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    if (!value.is_string()) {
        context.fail("expected the name of an audio clip, got " + describe(value));
    }
    const std::string name = value.get<std::string>();
    AudioSystem& audio = requireAudio("the clip \"" + name + "\"", context);
    try {
        out = audio.clips().load(name);
    } catch (const Exception& error) {
        context.fail(error.what());
    }
}

void Codec<std::shared_ptr<AudioMixer>>::read(std::shared_ptr<AudioMixer>& out, const Json& value,
                                              ReadContext& context) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    if (!value.is_string()) {
        context.fail("expected the name of an audio mixer, got " + describe(value));
    }
    const std::string name = value.get<std::string>();
    AudioSystem& audio = requireAudio("the mixer \"" + name + "\"", context);
    // No mixer is loaded by name; the name only has to equal that of the system's own mixer
    // exactly.
    if (name != audio.mixer().name()) {
        context.fail("no audio mixer \"" + name + "\" (the game's mixer is \"" + audio.mixer().name() + "\")");
    }
    out = audio.sharedMixer();
}

} // namespace Platform::Serialization
