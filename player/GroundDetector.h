#pragma once

#include "library/engine/BehaviourBase.h"
#include "library/engine/Tags.h"
#include "platform/Layers.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"

#include <cstdint>
#include <vector>

namespace Tessaro {

// Finds the collider under an object with one short ray from its lowest collider, downwards.
class GroundDetector : public BehaviourBase {
public:
    Platform::Ref<Platform::Collider> lowestCollider;
    std::uint32_t raycastLayerMask = Platform::Layers::AllLayers;
    float maxGroundedDistance = 0.05f;
    // When not empty, only colliders with one of these tags count as ground.
    std::vector<Varnel::Engine::Tags> tagMask;

    static void describe(Platform::Serialization::TypeBuilder<GroundDetector>& type);

    // The ground collider within the box's half-height plus maxGroundedDistance below its centre,
    // trigger volumes ignored; nullptr when there is none.
    Platform::Collider* getGround() const;
    // The object's character controller says so, or getGround finds a collider.
    bool isGrounded() const;
};

} // namespace Tessaro
