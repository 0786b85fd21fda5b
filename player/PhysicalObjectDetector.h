#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Layers.h"
#include "platform/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace Tessaro {

// Probes what lies ahead of a box with three parallel rays from the face pointing along one
// horizontal axis direction: both edges and the middle, so that a thin obstacle is not missed.
class PhysicalObjectDetector : public BehaviourBase {
public:
    std::uint32_t defaultMask = Platform::Layers::AllLayers;
    Platform::Ref<Platform::Collider> detectionBounds;
    // How far the origins are pulled in from the box edges.
    float sideOffset = 0.0f;
    // Height of the rays above the box bottom.
    float yOffset = 0.1f;

    static void describe(Platform::Serialization::TypeBuilder<PhysicalObjectDetector>& type);

    bool isPhysicalObjectInDistance(const glm::vec3& direction, float distance) const {
        return isPhysicalObjectInDistance(direction, distance, defaultMask);
    }
    // True when a ray of that length hits a solid collider; false for any direction but ±X, ±Z.
    bool isPhysicalObjectInDistance(const glm::vec3& direction, float distance, std::uint32_t layerMask) const;
    // The ray origins for the direction; empty for any direction but ±X, ±Z or without a box.
    std::vector<glm::vec3> getRayOrigins(const glm::vec3& direction) const;
};

} // namespace Tessaro
