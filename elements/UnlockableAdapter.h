/*
 * Turns an unlock attempt into one of two scene events. unlock() looks up the piece's ILocked,
 * stays silent when there is none or it is not locked, and otherwise raises success or failure as
 * IsUnlockable() answers. It leaves the lock's own state alone.
 */
#pragma once

#include "elements/ILocked.h"
#include "elements/IUnlockable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::Game {

// The rule of what opens a piece. An attempt means something only while the piece's lock, which
// it requires, says locked; then it succeeds or fails by IsUnlockable.
template <class TLevelElement>
class UnlockableAdapter : public LevelElementAdapter<TLevelElement>, public IUnlockable {
public:
    std::unique_ptr<Platform::SceneEvent<>> onTrySucceeded;
    std::unique_ptr<Platform::SceneEvent<>> onTryFailed;

    static void describe(Platform::Serialization::TypeBuilder<UnlockableAdapter>& type) {
        type.abstractType()
            .field("onTrySucceeded", &UnlockableAdapter::onTrySucceeded)
            .field("onTryFailed", &UnlockableAdapter::onTryFailed)
            .operation("unlock", &UnlockableAdapter::unlock);
    }

    // The event object may not exist before the first call, so code should come through these
    // accessors and not through the pointers.
    Platform::SceneEvent<>& OnTryFailed() override { return Platform::createdOnFirstUse(onTryFailed); }
    Platform::SceneEvent<>& OnTrySucceeded() override { return Platform::createdOnFirstUse(onTrySucceeded); }
    // The "template" keyword is needed because the type of Adapted() depends on TLevelElement;
    // without it the "<" would parse as less-than.
    ILocked* Locked() { return this->Adapted().template getAdapter<ILocked>(); }

    void unlock() override {
        ILocked* lock = Locked();
        if (!lock || !lock->IsLocked()) {
            return;
        }
        if (IsUnlockable()) {
            OnTrySucceeded().invoke();
        } else {
            OnTryFailed().invoke();
        }
    }

protected:
    void onStart() override {
        LevelElementAdapter<TLevelElement>::onStart();
        this->Adapted().template validateAdapterRequired<ILocked>(*this);
    }
};

} // namespace Tessaro::Game
