#pragma once

#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractReactionEventModuleBase.h"

#include <optional>
#include <vector>

namespace Tessaro::EventModule::Physics {

enum class CollisionEventTypes { ENTER = 0, STAY = 1, EXIT = 2 };

// Raises on a contact callback and keeps the contact record; a disabled module ignores callbacks
// (they reach disabled components too).
class CollisionEventModule : public AbstractReactionEventModule<Platform::Collider> {
public:
    std::optional<Platform::Collision> collision;

    static void describe(Platform::Serialization::TypeBuilder<CollisionEventModule>& type);

    void onCollision(const Platform::Collision& contact) {
        if (!enabled()) {
            return;
        }
        collision = contact;
        raise();
    }
    const Platform::Collision* getCollision() const { return collision ? &*collision : nullptr; }
    Platform::Collider* getOther() override { return collision ? collision->collider.get() : nullptr; }
    // The solid colliders of this module's own object, in component order.
    std::vector<Platform::Collider*> getColliders() const;
};

class CollisionEnterEventModule : public CollisionEventModule {
public:
    void onContactBegin(const Platform::Collision& contact) override { onCollision(contact); }
};

class CollisionStayEventModule : public CollisionEventModule {
public:
    void onContactStay(const Platform::Collision& contact) override { onCollision(contact); }
};

class CollisionExitEventModule : public CollisionEventModule {
public:
    void onContactEnd(const Platform::Collision& contact) override { onCollision(contact); }
};

} // namespace Tessaro::EventModule::Physics
