#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace Platform {

// Plays nothing and writes down what it was told, with the game time of each call, so tests and
// headless runs can see what a player would have heard. Keeps the latest `capacity` entries (all of
// them when capacity is 0), so a long headless run does not grow without end.
class NullAudioBackend final : public AudioBackend {
public:
    enum class Kind { Start, Stop, Finish, Pause, Unpause, Gain, Loop, Seek };

    struct Entry {
        Kind kind = Kind::Start;
        double time = 0; // game time (scaled seconds since start-up) of the call
        VoiceId voice = 0;
        Ref<AudioSource> source;
        std::string sourceName;
        std::string clip;
        float gain = 0;    // Start and Gain
        bool loop = false; // Start and Loop
        bool oneShot = false;
        double frame = 0; // Start and Seek
    };

    explicit NullAudioBackend(std::size_t capacity = 4096) : capacity_(capacity) {}

    void startVoice(const AudioVoice& voice) override;
    void endVoice(VoiceId voice, VoiceEnd why) override;
    void pauseVoice(VoiceId voice, bool paused) override;
    void setVoiceGain(VoiceId voice, float gain) override;
    void setVoiceLoop(VoiceId voice, bool loop) override;
    void seekVoice(VoiceId voice, double frame) override;

    const std::deque<Entry>& record() const { return record_; }
    // The entries of one kind, oldest first.
    std::vector<Entry> entries(Kind kind) const;
    void clear() { record_.clear(); }

private:
    Entry& add(Kind kind, VoiceId voice);

    std::size_t capacity_;
    std::deque<Entry> record_;
    // What each started voice was, so later entries name its source and clip too.
    std::vector<Entry> started_;
};

} // namespace Platform
