#pragma once

#include "elements/Key.h"
#include "elements/TriggerCollectInteractor.h"

namespace Tessaro::Game {

// Collects its key for a key collector, trigger volumes included.
class KeyInteractor : public TriggerCollectInteractor<Key, IKeyCollector, false> {};

} // namespace Tessaro::Game
