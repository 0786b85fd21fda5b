/*
 * Turns each audio call into an entry in a log of limited length. The calls all go through add(),
 * which makes the entry, stamps it and returns it, so the caller can fill in the value that call
 * carries. A second list holds the voices that have started and not yet ended, and later entries
 * take their source and clip from it, even when the start itself has dropped out of the log.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/Engine.h"

#include <algorithm>

namespace Platform {

void NullAudioBackend::startVoice(const AudioVoice& voice) {
    Entry& entry = add(Kind::Start, voice.id);
    entry.source = voice.source;
    entry.sourceName = voice.sourceName;
    entry.clip = voice.clip ? voice.clip->name() : std::string();
    entry.gain = voice.gain;
    entry.loop = voice.loop;
    entry.oneShot = voice.oneShot;
    entry.frame = voice.frame;
    started_.push_back(entry);
}

void NullAudioBackend::endVoice(VoiceId voice, VoiceEnd why) {
    add(why == VoiceEnd::Finished ? Kind::Finish : Kind::Stop, voice);
    // The entry is added first, since add() still needs the started voice to name what ended.
    std::erase_if(started_, [&](const Entry& e) { return e.voice == voice; });
}

void NullAudioBackend::pauseVoice(VoiceId voice, bool paused) {
    add(paused ? Kind::Pause : Kind::Unpause, voice);
}

void NullAudioBackend::setVoiceGain(VoiceId voice, float gain) {
    add(Kind::Gain, voice).gain = gain;
}

void NullAudioBackend::setVoiceLoop(VoiceId voice, bool loop) {
    add(Kind::Loop, voice).loop = loop;
}

void NullAudioBackend::seekVoice(VoiceId voice, double frame) {
    add(Kind::Seek, voice).frame = frame;
}

std::vector<NullAudioBackend::Entry> NullAudioBackend::entries(Kind kind) const {
    std::vector<Entry> found;
    std::copy_if(record_.begin(), record_.end(), std::back_inserter(found),
                 [&](const Entry& e) { return e.kind == kind; });
    return found;
}

NullAudioBackend::Entry& NullAudioBackend::add(Kind kind, VoiceId voice) {
    Entry entry;
    if (auto known = std::find_if(started_.begin(), started_.end(), [&](const Entry& e) { return e.voice == voice; });
        known != started_.end()) {
        // The copy brings the start's gain, loop and frame too: after a start at 0.8 and a gain
        // change to 0.5, a pause entry still shows 0.8.
        entry = *known;
    }
    entry.kind = kind;
    entry.voice = voice;
    if (Engine* engine = Engine::currentOrNull()) {
        entry.time = engine->time().time();
    }
    if (capacity_ > 0 && record_.size() >= capacity_) {
        record_.pop_front();
    }
    record_.push_back(std::move(entry));
    return record_.back();
}

} // namespace Platform
