#include "elements/GlobalCollectableItem.h"

#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

namespace Tessaro::Game {

void GlobalCollectableItem::onItemCollected(const std::string& itemID) {
    Platform::Saves::current().progress().give(itemID, 1);
}

} // namespace Tessaro::Game
