#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace Tessaro {

// Keeps its targets inside an area made of the boxes of one object's colliders: each frame a target
// that has left every box is put back on the nearest one.
class AreaRestrictor : public BehaviourBase {
public:
    std::unique_ptr<Platform::SceneEvent<>> onAreaRestriction;
    Platform::Ref<Platform::SceneObject> area;
    std::vector<Platform::Ref<Platform::Transform>> targets;

    static void describe(Platform::Serialization::TypeBuilder<AreaRestrictor>& type);

    Platform::SceneEvent<>& getOnAreaRestriction() { return Platform::createdOnFirstUse(onAreaRestriction); }
    std::vector<Platform::Ref<Platform::Transform>>& getTargets() { return targets; }
    // The area object's own colliders; empty without an area.
    std::vector<Platform::Collider*> getArea() const;
    // Inside (faces included) any box of the area; false without an area.
    bool isInside(const glm::vec3& position) const;

protected:
    void onFrame() override;

private:
    // The first of the nearest boxes wins a tie.
    static Platform::Bounds nearest(const std::vector<Platform::Collider*>& colliders, const glm::vec3& position);
};

} // namespace Tessaro
