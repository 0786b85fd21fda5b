#pragma once

#include "elements/ILevelElement.h"
#include "elements/UnlockableAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Game {

// A rule about one item of the economy store.
class ItemUnlockable : public UnlockableAdapter<ILevelElement> {
public:
    static void describe(Platform::Serialization::TypeBuilder<ItemUnlockable>& type);

    // The store item the rule is about; empty names no item, and such a rule never opens.
    virtual std::string ItemID() = 0;

protected:
    void onStart() override;
    // What a success does to the player's holdings (spend, use up).
    virtual void onSucceeded() {}

private:
    Platform::Connection succeededListener_;
};

} // namespace Tessaro::Game
