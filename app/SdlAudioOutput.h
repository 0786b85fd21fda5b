#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/OfflineAudioMixer.h"

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

namespace Tessaro::App {

// The sound a player hears: the offline mixer's output fed to the default SDL audio device from
// its callback thread. Every call from the audio model takes the device lock, so the callback
// never sees a voice half changed.
class SdlAudioOutput final : public Platform::AudioBackend {
public:
    // Opens the default output device (stereo float, at the rate the device prefers near 48 kHz);
    // nullptr, with SDL's reason in *why, when there is none.
    static std::unique_ptr<SdlAudioOutput> open(std::string* why = nullptr, int sampleRate = 48000,
                                                int bufferFrames = 1024);
    // Gives the audio system a device to play on. Without one the game runs silent on the null
    // backend, and says so in the log once per run.
    static bool attachTo(Platform::AudioSystem& audio);

    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    int sampleRate() const { return mixer_->sampleRate(); }
    int channels() const { return mixer_->channels(); }
    // Frames the device has taken so far.
    long long framesPlayed() const;
    // A paused device takes nothing and plays silence, the voices staying where they are (the game
    // in the background).
    void setDevicePaused(bool paused) { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }

    // While set, voices that start never reach the device, nor does anything said about them later
    // (the calls about a voice it does not have are ignored): a replay runs many seconds of play in
    // a moment, and its sounds would all come out at once. Voices playing already go on.
    void setNewVoicesMuted(bool muted) { newVoicesMuted_ = muted; }

    void startVoice(const Platform::AudioVoice& voice) override;
    void endVoice(Platform::VoiceId voice, Platform::VoiceEnd why) override;
    void pauseVoice(Platform::VoiceId voice, bool paused) override;
    void setVoiceGain(Platform::VoiceId voice, float gain) override;
    void setVoiceLoop(Platform::VoiceId voice, bool loop) override;
    void seekVoice(Platform::VoiceId voice, double frame) override;

private:
    SdlAudioOutput() = default;
    static void SDLCALL fill(void* self, Uint8* stream, int bytes);

    // Holds the device lock for one call from the model.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
        ~Lock() { SDL_UnlockAudioDevice(device_); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };

    SDL_AudioDeviceID device_ = 0;
    std::optional<Platform::OfflineAudioMixer> mixer_; // made once the device says its rate
    long long framesPlayed_ = 0;                       // written by the callback, under the device lock
    bool newVoicesMuted_ = false;
};

} // namespace Tessaro::App
