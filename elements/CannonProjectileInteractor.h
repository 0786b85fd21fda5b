#pragma once

#include "elements/CannonProjectile.h"
#include "elements/ProjectileInterfaceInteractor.h"

namespace Tessaro::Game {

// Offers each impact of a cannon ball to the hit piece's IProjectileTarget of cannon balls.
class CannonProjectileInteractor : public ProjectileInterfaceInteractor<CannonProjectile> {};

} // namespace Tessaro::Game
