#pragma once

#include "elements/ILocked.h"
#include "elements/IUnlockable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// The lock of a piece: says whether the piece is locked and acts on every successful attempt of
// the piece's unlockable rule, which it requires.
template <class TLevelElement>
class LockedAdapter : public LevelElementAdapter<TLevelElement>, public ILocked {
public:
    static void describe(Platform::Serialization::TypeBuilder<LockedAdapter>& type) { type.abstractType(); }

    IUnlockable* Unlockable() { return this->Adapted().template getAdapter<IUnlockable>(); }

protected:
    void onStart() override {
        LevelElementAdapter<TLevelElement>::onStart();
        this->Adapted().template validateAdapterRequired<IUnlockable>(*this);
        succeededListener_ = Unlockable()->OnTrySucceeded().addListener(*this, [this] { onUnlocked(); });
    }
    // What a successful attempt does to the piece.
    virtual void onUnlocked() = 0;

private:
    Platform::Connection succeededListener_;
};

} // namespace Tessaro::Game
