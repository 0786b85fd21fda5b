/*
 * Opens the default SDL audio device and lets SDL's audio thread pull stereo float samples from a
 * mixer. Calls from the audio model change that same mixer, so they take the device lock, which
 * SDL itself holds while it runs the callback. The order in open matters: the device comes first
 * because its rate shapes the mixer, then the mixer, and only then is the device unpaused.
 */
#include "app/SdlAudioOutput.h"

#include "platform/Log.h"

#include <atomic>

namespace Tessaro::App {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::string* why, int sampleRate, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) {
            *why = SDL_GetError();
        }
        return nullptr;
    }
    // From here on an early return runs the destructor, which balances the SDL_InitSubSystem
    // above. That is why the object is made only after the subsystem has started.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = static_cast<Uint16>(bufferFrames);
    wanted.callback = &SdlAudioOutput::fill;
    wanted.userdata = output.get();
    SDL_AudioSpec obtained{};
    // The mixer resamples to any rate, so take the device's own; format and channels SDL converts.
    output->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device_ == 0) {
        if (why) {
            *why = SDL_GetError();
        }
        return nullptr; // the destructor gives the subsystem back
    }
    // The device starts paused: the callback runs only once the mixer exists.
    output->mixer_.emplace(obtained.freq, 2);
    SDL_PauseAudioDevice(output->device_, 0);
    Platform::Log::debug("Audio device open: {} Hz, {} frames a buffer", obtained.freq, obtained.samples);
    return output;
}

bool SdlAudioOutput::attachTo(Platform::AudioSystem& audio) {
    std::string why;
    auto output = open(&why);
    if (!output) {
        static std::atomic<bool> said{false};
        if (!said.exchange(true)) {
            Platform::Log::info("No audio device ({}): the game runs silent", why);
        }
        return false;
    }
    audio.setBackend(std::move(output));
    return true;
}

// Closing the device ends the callback before the members are destroyed, so fill never reaches a
// mixer that is gone.
SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

long long SdlAudioOutput::framesPlayed() const {
    Lock lock(device_);
    return framesPlayed_;
}

void SDLCALL SdlAudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A frame is one float for each of two channels, 8 bytes: a buffer of 8192 bytes asks for 1024
    // frames.
    const int frames = bytes / static_cast<int>(sizeof(float) * 2);
    output->mixer_->mix(reinterpret_cast<float*>(stream), frames);
    output->framesPlayed_ += frames;
}

void SdlAudioOutput::startVoice(const Platform::AudioVoice& voice) {
    // Read without the lock, as the callback does not use this flag.
    if (newVoicesMuted_) {
        return;
    }
    Lock lock(device_);
    mixer_->startVoice(voice);
}

void SdlAudioOutput::endVoice(Platform::VoiceId voice, Platform::VoiceEnd why) {
    Lock lock(device_);
    mixer_->endVoice(voice, why);
}

void SdlAudioOutput::pauseVoice(Platform::VoiceId voice, bool paused) {
    Lock lock(device_);
    mixer_->pauseVoice(voice, paused);
}

void SdlAudioOutput::setVoiceGain(Platform::VoiceId voice, float gain) {
    Lock lock(device_);
    mixer_->setVoiceGain(voice, gain);
}

void SdlAudioOutput::setVoiceLoop(Platform::VoiceId voice, bool loop) {
    Lock lock(device_);
    mixer_->setVoiceLoop(voice, loop);
}

void SdlAudioOutput::seekVoice(Platform::VoiceId voice, double frame) {
    Lock lock(device_);
    mixer_->seekVoice(voice, frame);
}

} // namespace Tessaro::App
