#pragma once

#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class AudioSource;

using VoiceId = std::uint64_t;

// One clip playing on a source: the source's own clip, or one of its one-shots. The model keeps
// these; a backend is told when each starts and what happens to it afterwards.
struct AudioVoice {
    VoiceId id = 0;
    Ref<AudioSource> source;
    std::string sourceName; // the source's object, for records and messages
    std::shared_ptr<const AudioClip> clip;
    double frame = 0; // position in the clip, in its frames
    float volumeScale = 1.0f;
    float gain = 1.0f; // volume scale × source volume × mixer group gain
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
};

// Why a voice is over.
enum class VoiceEnd {
    Stopped,  // the game stopped it (or its source went away)
    Finished, // it reached the end of its clip
};

} // namespace Platform
