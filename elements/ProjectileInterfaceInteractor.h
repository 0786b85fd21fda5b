/*
 * Hands a projectile to whatever piece it hits. The impact event leads to onImpact, which reads
 * the last collision, opens an interaction with the piece hit, passes the projectile to its target
 * facet and closes the interaction again.
 */
#pragma once

#include "elements/IFireable.h"
#include "elements/InterfaceInteractor.h"
#include "platform/Event.h"
#include "player/EngineClassesExtension.h"

namespace Tessaro {

// Resolves a projectile's impact to the hit piece's IProjectileTarget facet.
template <class TProjectile>
class ProjectileInterfaceInteractor : public InterfaceInteractor<TProjectile> {
public:
    // Overrides can use the collision, which this default ignores.
    virtual void onImpactInteraction(const Platform::Collision& impactCollision,
                                     IProjectileTarget<TProjectile>& projectileInteractor) {
        (void)impactCollision;
        projectileInteractor.onProjectileHit(this->Adapted());
    }

    void onImpact() {
        const Platform::Collision* impact = this->Adapted().LastImpactCollision();
        if (!impact) {
            return;
        }
        using Target = IProjectileTarget<TProjectile>;
        if (this->template startInteraction<Target>(EngineClassesExtension::getOtherLevelElement(impact))) {
            // Held in a local so that the interaction is ended for the same element, whatever the
            // hit handler does to the last interactor meanwhile.
            ILevelElement* last = this->LastInteractor();
            if (auto* target = last->getAdapter<Target>()) {
                onImpactInteraction(*impact, *target);
            }
            this->template endInteraction<Target>(last);
        }
    }

protected:
    void onStart() override {
        impactListener_ = this->Adapted().OnImpact().addListener(*this, [this] { onImpact(); });
    }

private:
    Platform::Connection impactListener_;
};

} // namespace Tessaro
