#pragma once

#include "platform/Ref.h"
#include "platform/animation/Animator.h"
#include "platform/serialization/Describe.h"
#include "scripting/presence/Fadeable.h"

#include <string>

namespace Tessaro {

// Fades through two trigger parameters of the object's animation state machine.
class TriggerFadeable : public Fadeable {
public:
    std::string fadedInTriggerName = "Faded In";
    std::string fadedOutTriggerName = "Faded Out";
    Platform::Ref<Platform::Animator> animator;

    static void describe(Platform::Serialization::TypeBuilder<TriggerFadeable>& type);

    void doFadeIn() override;
    void doFadeOut() override;

protected:
    // Takes the state machine of its own object; none there is a configuration error.
    void onCreate() override;
};

} // namespace Tessaro
