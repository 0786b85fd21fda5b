/*
 * Holds a source's settings and turns play, pause and seek calls into voices of the current
 * AudioSystem, which is looked up anew in each call. clipVoice_ remembers the voice of the
 * source's own clip; one-shots are not remembered and are reached through voicesOf(). The id is
 * not cleared when a clip runs out, so a nonzero clipVoice_ may name a voice that is gone: the
 * system ignores such ids, and code that needs the voice must ask findVoice(). startFrame_ holds a
 * position set while no clip voice exists, and the next play() uses it up.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSystem.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AudioSource::describe(Serialization::TypeBuilder<AudioSource>& type) {
    // Registers the setters rather than the fields, so writes through these properties get the
    // same clamping and checks as direct calls.
    type.property("clip", &AudioSource::clipName, &AudioSource::setClipName)
        .property("volume", &AudioSource::volume, &AudioSource::setVolume)
        .property("loop", &AudioSource::loop, &AudioSource::setLoop)
        .property("playOnEnable", &AudioSource::playOnEnable, &AudioSource::setPlayOnEnable)
        .property("mixerGroup", &AudioSource::mixerGroup, &AudioSource::setMixerGroup)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("pause", &AudioSource::pause)
        .operation("unpause", &AudioSource::unpause);
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again must not interrupt it or lose a start time.
    if (clip == clip_) {
        return;
    }
    if (clipVoice_ != 0) {
        if (AudioSystem* system = AudioSystem::find()) {
            system->stopVoice(clipVoice_);
        }
        clipVoice_ = 0;
    }
    clip_ = std::move(clip);
    // The old position was counted in the previous clip's frames.
    startFrame_ = 0;
}

void AudioSource::setClipName(const std::string& name) {
    if (name.empty()) {
        setClip(nullptr);
        return;
    }
    AudioSystem* system = AudioSystem::find();
    if (!system) {
        throw InvalidOperationException("no audio system to load the clip \"" + name + "\" from");
    }
    // The load comes before any change, so if it raises, the current clip stays and plays on.
    setClip(system->clips().load(name));
}

void AudioSource::setVolume(float volume) {
    if (std::isnan(volume)) {
        throw ArgumentException("audio source volume must be a number from 0 to 1, got NaN");
    }
    // Playing voices need no call here: AudioSystem::advance() recomputes their gain from this
    // value.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // The voice carries its own copy of the flag, so a running clip has to be told. One-shots are
    // started without looping and stay that way.
    if (AudioSystem* system = AudioSystem::find(); system && clipVoice_ != 0) {
        system->setVoiceLoop(clipVoice_, loop);
    }
}

void AudioSource::setMixerGroup(const std::string& group) {
    // Without an audio system the name is kept unchecked; gainOf() plays a group the mixer lacks
    // into the master.
    if (AudioSystem* system = AudioSystem::find(); system && !group.empty() && system->mixer().findGroup(group) < 0) {
        throw ArgumentException("the audio mixer " + system->mixer().name() + " has no group \"" + group + "\"");
    }
    mixerGroup_ = group;
}

void AudioSource::play() {
    AudioSystem* system = AudioSystem::find();
    if (!system || !clip_) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::debug("{}: cannot play a disabled audio source", toString());
        return;
    }
    // Stopping the old voice first keeps a source to one clip voice, so calling play() again
    // restarts instead of overlapping.
    if (clipVoice_ != 0) {
        system->stopVoice(clipVoice_);
    }
    // Also resumes one-shots that were frozen by pause().
    unpause();
    clipVoice_ = system->startVoice(*this, clip_, 1.0f, loop_, false, startFrame_);
    startFrame_ = 0;
}

// Clears the source's own state even without a system, so a later play() starts unpaused and from
// the beginning.
void AudioSource::stop() {
    if (AudioSystem* system = AudioSystem::find()) {
        system->stopVoicesOf(*this);
    }
    clipVoice_ = 0;
    paused_ = false;
    startFrame_ = 0;
}

void AudioSource::pause() {
    if (paused_) {
        return;
    }
    paused_ = true;
    if (AudioSystem* system = AudioSystem::find()) {
        for (VoiceId id : system->voicesOf(*this)) {
            system->pauseVoice(id, true);
        }
    }
}

void AudioSource::unpause() {
    if (!paused_) {
        return;
    }
    paused_ = false;
    if (AudioSystem* system = AudioSystem::find()) {
        for (VoiceId id : system->voicesOf(*this)) {
            system->pauseVoice(id, false);
        }
    }
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioSystem* system = AudioSystem::find();
    if (!system) {
        return;
    }
    if (!clip) {
        Log::warn("{}: playOneShot without a clip", toString());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::debug("{}: cannot play a disabled audio source", toString());
        return;
    }
    // NaN and negative scales become 0, but there is no upper limit: -0.5 gives 0 and 1.5 stays
    // 1.5. A scale of 0 still starts a voice, which counts for isPlaying().
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(0.0f, volumeScale);
    system->startVoice(*this, std::move(clip), scale, false, true, 0.0);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::find();
    if (!system) {
        return false;
    }
    const auto ids = system->voicesOf(*this);
    // The ids were just taken from the same system, so findVoice() cannot return null here.
    return std::any_of(ids.begin(), ids.end(), [&](VoiceId id) { return !system->findVoice(id)->paused; });
}

float AudioSource::time() const {
    if (!clip_) {
        return 0.0f;
    }
    double frame = startFrame_;
    if (AudioSystem* system = AudioSystem::find(); system && clipVoice_ != 0) {
        // Once the clip has run out there is no voice, and the result comes from startFrame_.
        if (const AudioVoice* voice = system->findVoice(clipVoice_)) {
            frame = voice->frame;
        }
    }
    return static_cast<float>(frame / clip_->sampleRate());
}

void AudioSource::setTime(float seconds) {
    if (std::isnan(seconds)) {
        throw ArgumentException("audio source time must be a number of seconds, got NaN");
    }
    if (!clip_) {
        return;
    }
    const double last = static_cast<double>(std::max<std::int64_t>(0, clip_->frames() - 1));
    // The limit is the last frame, not the length, because advance() ends a voice that reaches the
    // length. With 44100 frames at 44100 Hz, setTime(2) asks for frame 88200 and gets 44099; an
    // empty clip gives 0.
    const double frame = std::clamp(static_cast<double>(seconds) * clip_->sampleRate(), 0.0, last);
    AudioSystem* system = AudioSystem::find();
    if (system && clipVoice_ != 0 && system->findVoice(clipVoice_)) {
        system->seekVoice(clipVoice_, frame);
    } else {
        startFrame_ = frame;
    }
}

void AudioSource::onEnabled() {
    if (playOnEnable_ && clip_) {
        play();
    }
}

void AudioSource::onDisabled() {
    stop();
}

// Harmless after onDisabled() or after advance() has dropped the voices: stop() then finds none.
void AudioSource::onDestroyed() {
    stop();
}

} // namespace Platform
