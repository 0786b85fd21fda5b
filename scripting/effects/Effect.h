#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/IEffect.h"

namespace Tessaro::Effects {

// A fire-and-forget player with a known duration; it can lock itself for that duration so that
// repeated triggers are ignored.
class Effect : public BehaviourBase, public virtual IEffect {
public:
    bool lockUntilFinished = false;
    bool locked = false;

    static void describe(Platform::Serialization::TypeBuilder<Effect>& type);

    void play() override;
    virtual void doPlayEffect() = 0;
    float getDuration() override = 0;
};

} // namespace Tessaro::Effects
