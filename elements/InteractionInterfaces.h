#pragma once

namespace Tessaro {

class ILevelElement;
class ICannon;
namespace Game {
class CannonAmmunition;
}

// The other side's declaration that it may take part in an interaction. Facets derive virtually,
// so an element declaring several of them is still one IInteractionInterface.
class IInteractionInterface {
public:
    virtual ~IInteractionInterface() = default;
    // levelElement: the touched piece. false refuses the interaction.
    virtual bool onInteractionStart(ILevelElement& levelElement) = 0;
    virtual void onInteractionEnd(ILevelElement& levelElement) = 0;
};

// Markers naming the kind of interaction; no operations of their own.
class IActionButtonPresser : public virtual IInteractionInterface {};
class IChestOpener : public virtual IInteractionInterface {};
class ICoinCollector : public virtual IInteractionInterface {};
class ICollisionMoveBoxPusher : public virtual IInteractionInterface {};
class IDoorOpener : public virtual IInteractionInterface {};
class IElevatorTrigger : public virtual IInteractionInterface {};
class IKeyCollector : public virtual IInteractionInterface {};

class ICannonAmmunitionCollector : public virtual IInteractionInterface {
public:
    virtual void onCannonAmmunitionCollected(Game::CannonAmmunition& cannon) = 0;
};

class ICannonTrigger : public virtual IInteractionInterface {
public:
    virtual void onCannonTriggered(ICannon& cannon) = 0;
};

template <class TProjectile>
class IProjectileTarget : public virtual IInteractionInterface {
public:
    virtual void onProjectileHit(TProjectile& projectile) = 0;
};

} // namespace Tessaro
