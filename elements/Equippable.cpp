/*
 * Equips a collected item in the current save's progress; the isEquipped test spares the store a
 * second equip for an id it already holds.
 */
#include "elements/Equippable.h"

#include "platform/serialization/TypeRegistry.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

namespace Tessaro::Game {

void Equippable::describe(Platform::Serialization::TypeBuilder<Equippable>& type) {
    type.abstractType();
}

void Equippable::onItemCollected(const std::string& itemID) {
    Platform::Store::ProgressStore& store = Platform::Saves::current().progress();
    if (!store.isEquipped(itemID)) {
        store.equip(itemID);
    }
}

} // namespace Tessaro::Game
