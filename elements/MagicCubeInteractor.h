#pragma once

#include "elements/MagicCube.h"
#include "elements/TriggerCollectInteractor.h"

namespace Tessaro::Game {

// Collects its cube as a coin is collected: for a coin collector, never for another trigger volume.
class MagicCubeInteractor : public TriggerCollectInteractor<MagicCube, ICoinCollector, true> {};

} // namespace Tessaro::Game
