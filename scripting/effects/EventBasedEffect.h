/*
 * Playing invokes the event, which is created first if the pointer is still empty, so an effect
 * without a configured event can be played too.
 */
#pragma once

#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

#include <memory>

namespace Tessaro::Effects {

// Raises a scene event as its effect.
class EventBasedEffect : public Effect {
public:
    std::unique_ptr<Platform::SceneEvent<>> effectTriggeringEvent;

    static void describe(Platform::Serialization::TypeBuilder<EventBasedEffect>& type);

    void doPlayEffect() override { Platform::createdOnFirstUse(effectTriggeringEvent).invoke(); }
    // Zero, so in an EffectSystem only the entry's delay counts.
    float getDuration() override { return 0.0f; }
};

} // namespace Tessaro::Effects
