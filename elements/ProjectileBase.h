#pragma once

#include "elements/FireableBase.h"
#include "elements/IFireable.h"
#include "platform/Event.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"
#include "player/move/IMoveable.h"

#include <memory>
#include <optional>

namespace Tessaro::Game {

// A fireable moved through its IMoveable facet that reports every contact beginning on it as an
// impact, and then (by default) freezes and stops where it hit. It needs a rigid body or a
// collider of its own.
class ProjectileBase : public FireableBase, public virtual IProjectile {
public:
    // Impulse: the body gets the velocity once and flies under physics. Kinematic: the facet keeps
    // the velocity until stopped.
    enum class ProjectileTypes { Impulse = 0, Kinematic = 1 };

    std::unique_ptr<Platform::SceneEvent<>> onImpact;
    ProjectileTypes type = ProjectileTypes::Kinematic;
    bool stopOnFire = true;
    bool stopOnImpact = true;
    bool freezeOnImpact = true;
    std::optional<Platform::Collision> lastImpactCollision;

    static void describe(Platform::Serialization::TypeBuilder<ProjectileBase>& type);

    Platform::SceneEvent<>& OnImpact() override { return Platform::createdOnFirstUse(onImpact); }
    const Platform::Collision* LastImpactCollision() const override {
        return lastImpactCollision ? &*lastImpactCollision : nullptr;
    }
    Move::IMoveable* Moveable() { return getAdapter<Move::IMoveable>(); }
    ProjectileTypes Type() const { return type; }
    void setType(ProjectileTypes value) { type = value; }
    bool StopOnFire() const { return stopOnFire; }
    void setStopOnFire(bool value) { stopOnFire = value; }
    bool StopOnImpact() const { return stopOnImpact; }
    void setStopOnImpact(bool value) { stopOnImpact = value; }
    bool FreezeOnImpact() const { return freezeOnImpact; }
    void setFreezeOnImpact(bool value) { freezeOnImpact = value; }

    // A projectile frozen by an earlier impact thaws first, so a fired projectile always flies.
    void fire(glm::vec3 direction, float velocity) override;
    void onContactBegin(const Platform::Collision& collision) override;

protected:
    void onStart() override;
};

} // namespace Tessaro::Game
