#pragma once

#include "elements/Coin.h"
#include "elements/TriggerCollectInteractor.h"

namespace Tessaro::Game {

// Collects its coin for a coin collector; other trigger volumes do not collect it.
class CoinInteractor : public TriggerCollectInteractor<Coin, ICoinCollector, true> {};

} // namespace Tessaro::Game
