#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Engine.h"
#include "platform/serialization/Describe.h"

namespace Tessaro {

// Removes its object from the scene when told to (at the end of the frame).
class Destroyable : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<Destroyable>& type);

    void destroy() { Platform::engine().destroy(sceneObject()); }
};

} // namespace Tessaro
