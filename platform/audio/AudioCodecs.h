#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/serialization/Codec.h"

#include <memory>

namespace Platform::Serialization {

// Scene files name clips and the mixer by their asset names ("coin", "Mixer"); the current engine's
// audio system loads them, so two fields naming one clip share it. null clears the field.
// Include this wherever such a field is registered: without it the generic record codec would be
// instantiated under the same name and the linker could keep either.
template <>
struct Codec<std::shared_ptr<const AudioClip>> {
    static void read(std::shared_ptr<const AudioClip>& out, const Json& value, ReadContext& context);
    static Json schema(const TypeRegistry&) { return {{"type", {"string", "null"}}}; }
};

template <>
struct Codec<std::shared_ptr<AudioMixer>> {
    static void read(std::shared_ptr<AudioMixer>& out, const Json& value, ReadContext& context);
    static Json schema(const TypeRegistry&) { return {{"type", {"string", "null"}}}; }
};

} // namespace Platform::Serialization
