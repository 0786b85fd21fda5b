#pragma once

#include "elements/DirtProjectile.h"
#include "elements/ProjectileInterfaceInteractor.h"

namespace Tessaro::Game {

// Offers each impact of dirt to the hit piece's IProjectileTarget of dirt (the player's).
class DirtProjectileInteractor : public ProjectileInterfaceInteractor<DirtProjectile> {};

} // namespace Tessaro::Game
