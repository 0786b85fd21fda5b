#pragma once

#include "elements/Collectable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Game {

// Turns the collection of its piece into a store action on one item, while the current level is
// under way.
class CollectableItem : public LevelElementAdapter<Collectable> {
public:
    static void describe(Platform::Serialization::TypeBuilder<CollectableItem>& type);

    virtual std::string ItemID() = 0;
    virtual void onItemCollected(const std::string& itemID) = 0;

protected:
    void onStart() override;

private:
    Platform::Connection collectedListener_;
};

} // namespace Tessaro::Game
