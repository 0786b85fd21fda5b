/*
 * Forwards to the collision module and returns a pointer into its stored record, not a copy. The
 * next contact that module takes overwrites the record, so callers must copy what they want to
 * keep.
 */
#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/physics/CollisionEventModule.h"
#include "scripting/provider/CollisionProvider.h"

namespace Tessaro::Provider {

// The contact record stored in a collision module.
class EventCollisionProvider : public CollisionProvider {
public:
    Platform::Ref<EventModule::Physics::CollisionEventModule> eventModule;

    static void describe(Platform::Serialization::TypeBuilder<EventCollisionProvider>& type);

    const Platform::Collision* getCollision() override { return eventModule.require().getCollision(); }
};

} // namespace Tessaro::Provider
