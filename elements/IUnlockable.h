#pragma once

#include "platform/Event.h"

namespace Tessaro {

// The key side of a piece: whether the player holds what opens it, and the attempts.
class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    virtual Platform::SceneEvent<>& OnTryFailed() = 0;
    virtual Platform::SceneEvent<>& OnTrySucceeded() = 0;
    virtual bool IsUnlockable() = 0;
    // One attempt: nothing while the piece is not locked, else success or failure by IsUnlockable.
    virtual void unlock() = 0;
};

} // namespace Tessaro
