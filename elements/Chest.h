#pragma once

#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "scripting/effects/Effect.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessaro::Game {

// Opens once on contact and drops its loot where the opener stands, one piece per second.
class Chest : public LevelElement {
public:
    struct ChestItem {
        float probaility = 1.0f; // the chance in [0, 1] that the entry drops
        int count = 1;
        std::string lootTemplate; // resources path of what is copied for each drop

        static void describe(Platform::Serialization::TypeBuilder<ChestItem>& type);
    };

    std::unique_ptr<std::vector<ChestItem>> items;
    Platform::Ref<Effects::Effect> chestOpenEffect;
    Platform::Ref<Effects::Effect> chestCloseEffect;
    bool opened = false;

    static void describe(Platform::Serialization::TypeBuilder<Chest>& type);

    std::vector<ChestItem>& getChestItems() { return Platform::createdOnFirstUse(items); }
    std::vector<ChestItem> getChestItemsCopy() { return getChestItems(); }
    bool Open() const { return opened; }

    // Plays the opening effect and drops the loot at the receiver once it has run; a chest without
    // an opening effect opens empty-handed.
    void open(Platform::Transform& receiverTransform);
    void close();
    // Schedules every drop: entry by entry, each one that wins its draw drops count pieces one
    // second apart, after the pieces of the entries before it.
    void instantiateLoot(Platform::Transform& receiverTransform);

private:
    Platform::Routine lootAfterOpening(Platform::Ref<Platform::Transform> receiver, float delay);
    Platform::Routine drop(std::string lootTemplate, Platform::Ref<Platform::Transform> receiver, float delay);
};

} // namespace Tessaro::Game
