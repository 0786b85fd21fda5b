#pragma once

#include "platform/audio/AudioVoice.h"

namespace Platform {

// Plays what the audio model says: the audio system calls these, on the main thread, as voices
// start, stop, pause, seek and change gain or looping. Calls about a voice the backend no longer
// has (its own copy ran out) are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void startVoice(const AudioVoice& voice) = 0;
    // A backend that keeps its own time may let a Finished voice play out.
    virtual void endVoice(VoiceId voice, VoiceEnd why) = 0;
    virtual void pauseVoice(VoiceId voice, bool paused) = 0;
    virtual void setVoiceGain(VoiceId voice, float gain) = 0;
    virtual void setVoiceLoop(VoiceId voice, bool loop) = 0;
    virtual void seekVoice(VoiceId voice, double frame) = 0;
};

} // namespace Platform
