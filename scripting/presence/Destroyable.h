#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Engine.h"

namespace Tessaro {

// Removes its object from the scene when told to (at the end of the frame).
class Destroyable : public BehaviourBase {
public:
    void destroy() { Platform::engine().destroy(sceneObject()); }
};

} // namespace Tessaro
