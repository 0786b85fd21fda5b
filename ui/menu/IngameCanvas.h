#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::UI {

// Turns a world-space canvas to the camera rig once, before its first frame, and makes the rig's
// camera the one its pointer rays come from. Later camera moves do not turn it.
class IngameCanvas : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<IngameCanvas>& type);

protected:
    void onStart() override;
};

} // namespace Tessaro::UI
