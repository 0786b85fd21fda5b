#pragma once

#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractReactionEventModuleBase.h"

#include <vector>

namespace Tessaro::EventModule::Physics {

enum class TriggerEventTypes { ENTER = 0, STAY = 1, EXIT = 2 };

// Raises when another collider enters, stays in or leaves this object's trigger volume, filtered
// by whether that collider is a trigger itself.
class TriggerEventModule : public AbstractReactionEventModule<Platform::Collider> {
public:
    bool onlyTrigger = false;
    bool onlyCollider = true;
    Platform::Ref<Platform::Collider> actor;

    static void describe(Platform::Serialization::TypeBuilder<TriggerEventModule>& type);

    void onTrigger(Platform::Collider& other);
    Platform::Collider* getOther() override { return actor.get(); }
    // The trigger colliders of this module's own object, in component order.
    std::vector<Platform::Collider*> getTriggers() const;
    // Whether a collider of that kind passes the two flags.
    static bool accepts(bool onlyTrigger, bool onlyCollider, bool otherIsTrigger);
};

class TriggerEnterEventModule : public TriggerEventModule {
public:
    void onTriggerEnter(Platform::Collider& other) override { onTrigger(other); }
};

class TriggerStayEventModule : public TriggerEventModule {
public:
    void onTriggerStay(Platform::Collider& other) override { onTrigger(other); }
};

class TriggerExitEventModule : public TriggerEventModule {
public:
    void onTriggerExit(Platform::Collider& other) override { onTrigger(other); }
};

} // namespace Tessaro::EventModule::Physics
