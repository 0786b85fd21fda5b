#pragma once

#include "elements/CollisionMoveBox.h"
#include "elements/InterfaceInteractor.h"

namespace Tessaro::Game {

// Starts a slide when a pusher runs into the box, away from the pusher along one grid axis, but
// only when the box is at rest and the way is free.
class CollisionMoveBoxInteractor : public InterfaceInteractor<CollisionMoveBox> {
protected:
    void onContactBegin(const Platform::Collision& collision) override;
};

} // namespace Tessaro::Game
