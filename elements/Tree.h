#pragma once

#include "elements/LevelElement.h"

namespace Tessaro::Game {

// A piece without behaviour of its own: it only makes its hierarchy one level element.
class Tree : public LevelElement {};

} // namespace Tessaro::Game
