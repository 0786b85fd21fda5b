#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Destroys its object a lifetime after its first frame.
class DestroyByTime : public BehaviourBase {
public:
    float lifetime = 0.0f; // seconds

    static void describe(Platform::Serialization::TypeBuilder<DestroyByTime>& type);

protected:
    void onStart() override;
};

} // namespace Tessaro::Game
