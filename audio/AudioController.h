#pragma once

#include "audio/AudioInformation.h"
#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Audio {

// Owns one shared audio source and plays the entries that players hand it.
class AudioController : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<AudioController>& type);

    virtual void play(const AudioInformation& information) = 0;
};

} // namespace Tessaro::Audio
