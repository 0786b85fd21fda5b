#pragma once

#include "audio/AudioController.h"
#include "audio/AudioInformation.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <vector>

namespace Tessaro::Audio {

// Chooses entries from its information, orders them and plays them through a controller or on
// the audio source of its own object, optionally one after another and locked until done.
class AudioPlayer : public BehaviourBase {
public:
    bool lockUntilFinished = false;
    bool playOnlyHighestPriority = true;
    bool playAfterPreviousFinished = false;
    bool ascending = false;
    bool descending = false;
    bool useController = true;
    bool locked = false;

    static void describe(Platform::Serialization::TypeBuilder<AudioPlayer>& type);

    virtual std::vector<AudioInformation> getInformation() = 0;
    // nullptr when no controller is available.
    virtual AudioController* getController() = 0;

    void play();
    void play(const AudioInformation& information);

    // The entries play would play, in the order it plays them.
    std::vector<AudioInformation> selectInformation();
    // Seconds from the call of play until each entry is handed on: with playAfterPreviousFinished
    // each entry waits for every earlier one (its delay and its clip), otherwise all start at once.
    std::vector<float> startTimes(const std::vector<AudioInformation>& entries) const;
    float lockTime(const std::vector<AudioInformation>& entries) const;
};

} // namespace Tessaro::Audio
