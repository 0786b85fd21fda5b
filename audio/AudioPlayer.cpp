/*
 * Turns one play request into timed sounds. The play without arguments takes the subclass's
 * entries, filters and sorts them, sets the lock if asked to, and hands each entry to the other
 * play, directly or through a delayed routine. That overload gives the entry to the controller or,
 * with useController off, plays it on the object's own source once the entry's delay is over. The
 * lock's length and the start times come from the same delays and clip lengths.
 */
#include "audio/AudioPlayer.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::Audio {

void AudioPlayer::describe(Platform::Serialization::TypeBuilder<AudioPlayer>& type) {
    type.abstractType()
        .field("lockUntilFinished", &AudioPlayer::lockUntilFinished)
        .field("playOnlyHighestPriority", &AudioPlayer::playOnlyHighestPriority)
        .field("playAfterPreviousFinished", &AudioPlayer::playAfterPreviousFinished)
        .field("ascending", &AudioPlayer::ascending)
        .field("descending", &AudioPlayer::descending)
        .field("useController", &AudioPlayer::useController)
        .operation("play", static_cast<void (AudioPlayer::*)()>(&AudioPlayer::play));
}

using Varnel::Engine::EngineTools;

std::vector<AudioInformation> AudioPlayer::selectInformation() {
    std::vector<AudioInformation> entries = getInformation();
    // The priority filter below dereferences an iterator into entries, which needs at least one
    // element.
    if (entries.empty()) {
        return entries;
    }
    if (playOnlyHighestPriority) {
        // The first of equal highest priorities wins, so compare strictly.
        auto best = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->priority > best->priority) {
                best = it;
            }
        }
        // The braces copy the winner before the vector drops its old contents, so best may point
        // into the vector being replaced.
        entries = {*best};
    }
    // Ascending wins when both flags are set; with neither, the subclass's order stays. std::sort
    // is not stable, so entries of equal priority may swap places.
    if (ascending) {
        std::sort(entries.begin(), entries.end(),
                  [](const AudioInformation& a, const AudioInformation& b) { return a.priority < b.priority; });
    } else if (descending) {
        std::sort(entries.begin(), entries.end(),
                  [](const AudioInformation& a, const AudioInformation& b) { return a.priority > b.priority; });
    }
    return entries;
}

std::vector<float> AudioPlayer::startTimes(const std::vector<AudioInformation>& entries) const {
    std::vector<float> starts(entries.size(), 0.0f);
    if (!playAfterPreviousFinished) {
        return starts;
    }
    // A running sum: each entry waits for all the earlier ones, not just its neighbour, so a
    // sequence of three or more never overlaps.
    float elapsed = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        starts[i] = elapsed;
        // An entry's own delay counts only towards later starts, because play(information) applies
        // it after the hand-over. With clips of 2 and 3 seconds and delays of 0.5 and 1, the
        // starts are 0 and 2.5; the second clip sounds from 3.5 to 6.5, where a third entry would
        // start.
        elapsed += entries[i].clipLength() + entries[i].delay;
    }
    return starts;
}

float AudioPlayer::lockTime(const std::vector<AudioInformation>& entries) const {
    float time = 0.0f;
    for (const AudioInformation& entry : entries) {
        const float span = entry.delay + entry.clipLength();
        // In sequence the spans add up, together the longest decides: spans of 2.5 and 4 seconds
        // lock for 6.5 or for 4.
        time = playAfterPreviousFinished ? time + span : std::max(time, span);
    }
    return time;
}

void AudioPlayer::play() {
    // A request during the lock is dropped, not queued. The overload that takes an entry does not
    // test the lock, so the delayed entries below still get through.
    if (locked) {
        return;
    }
    const std::vector<AudioInformation> entries = selectInformation();
    if (entries.empty()) {
        return;
    }
    if (lockUntilFinished) {
        locked = true;
        EngineTools::executeAfter(
            *this, [this] { locked = false; }, lockTime(entries));
    }
    const std::vector<float> starts = startTimes(entries);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i == 0 || !playAfterPreviousFinished) {
            play(entries[i]);
        } else {
            // The entry is captured by value, since the local vector is gone by the time the
            // routine runs.
            EngineTools::executeAfter(
                *this, [this, entry = entries[i]] { play(entry); }, starts[i]);
        }
    }
}

void AudioPlayer::play(const AudioInformation& information) {
    if (useController) {
        // The controller applies the entry's delay; without one the lookup has logged why.
        if (AudioController* controller = getController()) {
            controller->play(information);
        }
        return;
    }
    EngineTools::executeAfter(
        *this,
        [this, information] {
            // The source is looked up when the delay ends, not when play is called, so a missing
            // one raises its exception from inside the routine.
            auto* source = sceneObject().getComponent<Platform::AudioSource>();
            if (!source) {
                Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
                    this, "no AudioSource on " + sceneObject().name());
            }
            source->playOneShot(information.clip, information.volumeScale);
        },
        information.delay);
}

} // namespace Tessaro::Audio
