#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <optional>

namespace Tessaro::Game {

// Offers the way on after a failed level: the panel shows while the current level has ended
// without being completed, with a revive button while the player owns a revive ("Revive (2 left)"),
// a note in its place while none is left, and whatever else the scene puts on it (a restart
// button). The buttons call the game controller; this only keeps what is shown in step with the
// level and the store, reading both each frame. It sits on an object that stays active, above the
// panel it shows and hides.
class FailedLevelPanel : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<FailedLevelPanel>& type);

    Platform::Ref<Platform::SceneObject> panel;
    Platform::Ref<Platform::SceneObject> reviveButton; // may be missing
    Platform::Ref<Platform::Text> reviveLabel;         // may be missing
    Platform::Ref<Platform::SceneObject> noReviveNote; // shown in its place when none is left; may be missing
    // Seconds of game time between the end and the panel, so the killed effect is seen first.
    float showDelay = 0.0f;

protected:
    void onFrame() override;

private:
    std::optional<double> failedAt_; // game time the current failure was first seen
};

} // namespace Tessaro::Game
