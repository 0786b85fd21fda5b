#pragma once

#include "elements/ProjectileBase.h"

namespace Tessaro::Game {

// A cannon ball: no piece declares itself its target, but it kills the player it touches.
class CannonProjectile : public ProjectileBase {};

} // namespace Tessaro::Game
