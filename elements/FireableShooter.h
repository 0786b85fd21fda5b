/*
 * Supplies the object that the base shooter's shots act on: each shot fires the referenced object
 * itself, not a copy of it.
 */
#pragma once

#include "elements/FireableBase.h"
#include "elements/ILevelElement.h"
#include "elements/Shooter.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Shoots one given fireable wherever it is.
class FireableShooter : public Shooter<ILevelElement> {
public:
    Platform::Ref<FireableBase> fireable;

    static void describe(Platform::Serialization::TypeBuilder<FireableShooter>& type);

    FireableBase* Fireable() const { return fireable.get(); }
    void setFireable(FireableBase* value) { fireable = value; }

protected:
    void onStart() override;
    // The target may have gone since onStart checked it, so the reference is resolved again for
    // each shot.
    void doShoot(const glm::vec3& direction, float velocity) override { fireable.require().fire(direction, velocity); }
};

} // namespace Tessaro::Game
