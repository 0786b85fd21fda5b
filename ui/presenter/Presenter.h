#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::UI::Presenter {

// Puts one piece of game state on the screen. A presenter holds no subscription of its own: it
// refreshes once before its first frame with updateOnStart, and whenever a scene event (usually a
// game-state event module) calls updatePresenting.
//
// Missing providers and controls are configuration errors, raised when a refresh needs them.
class Presenter : public BehaviourBase {
public:
    bool updateOnStart = false;

    static void describe(Platform::Serialization::TypeBuilder<Presenter>& type);

    virtual void updatePresenting() = 0;

protected:
    void onStart() override;
};

} // namespace Tessaro::UI::Presenter
