#pragma once

#include "elements/Collectable.h"

namespace Tessaro::Game {

// A collectable counted through the scene: its collected event is wired to the game controller's
// magic-cube count, so it needs no score adapter of its own.
class MagicCube : public Collectable {};

} // namespace Tessaro::Game
