#pragma once

#include "platform/Event.h"
#include "scripting/effects/Effect.h"

#include <memory>

namespace Tessaro::Effects {

// Raises a scene event as its effect.
class EventBasedEffect : public Effect {
public:
    std::unique_ptr<Platform::SceneEvent<>> effectTriggeringEvent;

    void doPlayEffect() override { Platform::createdOnFirstUse(effectTriggeringEvent).invoke(); }
    float getDuration() override { return 0.0f; }
};

} // namespace Tessaro::Effects
