/*
 * Keeps the list of playing voices and moves them through their clips, passing each change on to a
 * backend. Sources start, pause, seek and stop voices by id; advance() then refreshes gains, moves
 * positions and ends voices that ran out or lost their source. playing_ is the authority and is
 * changed before the backend is told. Pointers and references into it last only until a voice is
 * started or erased, so the loops that stop or pause voices work from copied ids.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/content/FolderContent.h"
#include "platform/serialization/SceneFormat.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
// startVoice() stamps a voice with this number and advance() compares it, so both must read the
// same counter.
std::uint64_t currentFrame() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->time().frameCount() : 0;
}
Ref<AudioSource> refTo(const AudioSource& source) {
    // Refs compare by slot and generation, which a destroyed source keeps until it is deleted.
    return Ref<AudioSource>(const_cast<AudioSource*>(&source));
}
} // namespace

AudioSystem::AudioSystem(std::shared_ptr<const ContentSource> content, const std::string& folder,
                         std::unique_ptr<AudioBackend> backend)
    : clips_(content, folder), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
    // A missing mixer file is normal and gives a lone master group, but one that exists and is
    // faulty raises out of the constructor.
    const std::string mixerFile = contentPath(folder, "Mixer.json");
    if (content->contains(mixerFile)) {
        mixer_ = AudioMixer::parse(Serialization::SceneFormat::readJson(*content, mixerFile, "Mixer.json"), "Mixer",
                                   "Mixer.json");
    } else {
        Log::debug("No {} in {}: the audio mixer has only a master group", mixerFile, content->describe());
        mixer_ = std::make_shared<AudioMixer>("Mixer");
    }
}

AudioSystem::AudioSystem(const std::filesystem::path& folder, std::unique_ptr<AudioBackend> backend)
    : AudioSystem(std::make_shared<FolderContent>(folder), "", std::move(backend)) {}

AudioSystem::~AudioSystem() = default;

// Gives nullptr both without an engine and when the engine has no audio system, so callers must
// test the result.
AudioSystem* AudioSystem::find() {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->findSystem<AudioSystem>() : nullptr;
}

void AudioSystem::setMixer(std::shared_ptr<AudioMixer> mixer) {
    // gainOf() and mixer() dereference mixer_ without a test, so null must not get in.
    if (!mixer) {
        throw ArgumentException("the audio system needs a mixer");
    }
    mixer_ = std::move(mixer);
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The new backend has seen none of these voices, so each is started there with its present
    // frame, gain, loop and paused state. The ids stay the same, and sources keep working with the
    // ones they hold.
    for (const Playing& playing : playing_) {
        backend_->startVoice(playing.voice);
    }
}

// Returns copies, so the result is a snapshot that later starts and stops do not disturb.
std::vector<AudioVoice> AudioSystem::voices() const {
    std::vector<AudioVoice> all;
    all.reserve(playing_.size());
    for (const Playing& playing : playing_) {
        all.push_back(playing.voice);
    }
    return all;
}

const AudioVoice* AudioSystem::findVoice(VoiceId id) const {
    for (const Playing& playing : playing_) {
        if (playing.voice.id == id) {
            return &playing.voice;
        }
    }
    return nullptr;
}

std::vector<VoiceId> AudioSystem::voicesOf(const AudioSource& source) const {
    const Ref<AudioSource> owner = refTo(source);
    std::vector<VoiceId> ids;
    for (const Playing& playing : playing_) {
        if (playing.voice.source == owner) {
            ids.push_back(playing.voice.id);
        }
    }
    return ids;
}

float AudioSystem::gainOf(const AudioSource& source, float volumeScale) const {
    // A source routed nowhere (or to a group this mixer lacks) plays into the master, so the
    // master volume reaches every sound.
    const int group = source.mixerGroup().empty() ? 0 : std::max(0, mixer_->findGroup(source.mixerGroup()));
    // A one-shot at scale 0.5 on a source at volume 0.8, in a group at -3 dB below a master at 0
    // dB, gets 0.5 × 0.8 × 0.708, about 0.283.
    return volumeScale * source.volume() * mixer_->groupGain(group);
}

VoiceId AudioSystem::startVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                bool loop, bool oneShot, double frame, bool paused) {
    if (!clip) {
        return 0;
    }
    Playing playing;
    AudioVoice& voice = playing.voice;
    // Ids count up from 1 and are not reused, which leaves 0 to mean "no voice" and keeps an id
    // held after its voice has ended from hitting a newer one.
    voice.id = nextVoice_++;
    voice.source = Ref<AudioSource>(&source);
    voice.sourceName = source.sceneObject().name();
    voice.clip = std::move(clip);
    voice.frame = frame;
    voice.volumeScale = volumeScale;
    voice.gain = gainOf(source, volumeScale);
    voice.loop = loop;
    voice.oneShot = oneShot;
    voice.paused = paused;
    playing.startedInFrame = currentFrame();
    // Stores a copy, so voice still refers to the local and stays valid for the calls below even
    // if the vector reallocates. Appending also keeps the list oldest first.
    playing_.push_back(playing);
    backend_->startVoice(voice);
    return voice.id;
}

// An unknown or finished id does nothing, so the backend hears of a voice's end once.
void AudioSystem::stopVoice(VoiceId id) {
    auto found = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.voice.id == id; });
    if (found != playing_.end()) {
        playing_.erase(found);
        backend_->endVoice(id, VoiceEnd::Stopped);
    }
}

void AudioSystem::stopVoicesOf(const AudioSource& source) {
    // voicesOf() returns a separate list of ids, so stopVoice() can erase from playing_ during
    // this loop.
    for (VoiceId id : voicesOf(source)) {
        stopVoice(id);
    }
}

void AudioSystem::pauseVoice(VoiceId id, bool paused) {
    // Acts on a real change only, so repeated calls do not reach the backend. An id whose voice
    // has ended is ignored.
    if (Playing* playing = findPlaying(id); playing && playing->voice.paused != paused) {
        playing->voice.paused = paused;
        backend_->pauseVoice(id, paused);
    }
}

void AudioSystem::setVoiceLoop(VoiceId id, bool loop) {
    if (Playing* playing = findPlaying(id); playing && playing->voice.loop != loop) {
        playing->voice.loop = loop;
        backend_->setVoiceLoop(id, loop);
    }
}

// Takes the frame as given; AudioSource::setTime() has already clamped it into the clip.
void AudioSystem::seekVoice(VoiceId id, double frame) {
    if (Playing* playing = findPlaying(id)) {
        playing->voice.frame = frame;
        backend_->seekVoice(id, frame);
    }
}

void AudioSystem::advanceAnimation(float deltaTime) {
    Engine* engine = Engine::currentOrNull();
    // The deltaTime passed in is used only when there is no current engine.
    advance(engine ? engine->time().unscaledDeltaTime() : deltaTime);
}

void AudioSystem::advance(double seconds) {
    const std::uint64_t frame = currentFrame();
    // The index moves on only when the voice stays: after an erase the next voice has slid into
    // slot i.
    for (std::size_t i = 0; i < playing_.size();) {
        AudioVoice& voice = playing_[i].voice;
        const AudioSource* source = voice.source.get();
        if (!source) { // destroyed this frame; its teardown has not run yet
            // Copied before the erase, which leaves the voice reference pointing at another
            // element or past the end.
            const VoiceId id = voice.id;
            playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
            backend_->endVoice(id, VoiceEnd::Stopped);
            continue;
        }
        // Done before the skip below, so paused and newly started voices follow volume and mixer
        // changes too.
        refreshGain(voice, *source);
        if (voice.paused || playing_[i].startedInFrame == frame) {
            ++i;
            continue;
        }
        const auto length = static_cast<double>(voice.clip->frames());
        // Seconds become frames at the clip's own rate: 0.01 s at 48000 Hz is 480 frames.
        voice.frame += seconds * voice.clip->sampleRate();
        if (voice.frame >= length) {
            // The remainder keeps the overshoot, so a loop stays in time: in a clip of 1000
            // frames, 990 + 480 = 1470 wraps to 470. An empty clip ends even when looping, as fmod
            // by 0 would give NaN.
            if (voice.loop && length > 0) {
                voice.frame = std::fmod(voice.frame, length);
            } else {
                const VoiceId id = voice.id;
                playing_.erase(playing_.begin() + static_cast<std::ptrdiff_t>(i));
                backend_->endVoice(id, VoiceEnd::Finished);
                continue;
            }
        }
        ++i;
    }
}

AudioSystem::Playing* AudioSystem::findPlaying(VoiceId id) {
    for (Playing& playing : playing_) {
        if (playing.voice.id == id) {
            return &playing;
        }
    }
    return nullptr;
}

// Compares with the gain last sent, so the backend is called only when a volume, group or mixer
// change altered the result. The voice's own volumeScale stays fixed from its start.
void AudioSystem::refreshGain(AudioVoice& voice, const AudioSource& source) {
    const float gain = gainOf(source, voice.volumeScale);
    if (gain != voice.gain) {
        voice.gain = gain;
        backend_->setVoiceGain(voice.id, gain);
    }
}

} // namespace Platform
