#include "elements/GlobalCollectableItem.h"

#include "platform/Saves.h"
#include "platform/store/ProgressStore.h"

namespace Tessaro::Game {

void GlobalCollectableItem::onItemCollected(const std::string& itemID) {
    Platform::Saves::current().progress().give(itemID, 1);
}

} // namespace Tessaro::Game
