#pragma once

#include "elements/ProjectileBase.h"

namespace Tessaro::Game {

// Dirt thrown by ground enemies: the player is its target, and a hit ends the level as failed.
class DirtProjectile : public ProjectileBase {};

} // namespace Tessaro::Game
