#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <memory>

namespace Tessaro::UI {

// What the back key does while its panel is the topmost one faded in: close a dialog, resume a
// paused level, leave the map for the home menu, quit from there. Wired in the scene.
class BackAction : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onBack;

    static void describe(Platform::Serialization::TypeBuilder<BackAction>& type);

    Platform::SceneEvent<>& getOnBack() { return Platform::createdOnFirstUse(onBack); }
    void back() { getOnBack().invoke(); }
};

} // namespace Tessaro::UI
