#pragma once

#include "elements/IFireable.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <memory>

namespace Tessaro::Game {

// A piece launched along a direction at a speed; with rotateToDirection it turns its model (its
// IDirectionable facet, required then) to face the direction.
class FireableBase : public LevelElement, public virtual IFireable {
public:
    std::unique_ptr<Platform::SceneEvent<>> onFired;
    bool rotateToDirection = true;
    glm::vec3 fireDirection{0.0f};
    float fireVelocity = 0.0f;

    static void describe(Platform::Serialization::TypeBuilder<FireableBase>& type);

    Platform::SceneEvent<>& OnFired() override { return Platform::createdOnFirstUse(onFired); }
    glm::vec3 FireDirection() const override { return fireDirection; }
    float FireVelocity() const override { return fireVelocity; }
    bool RotateToDirection() const { return rotateToDirection; }
    void setRotateToDirection(bool rotate) { rotateToDirection = rotate; }

    // Stores the shot, turns the model and tells OnFired; moving is the subclasses' part.
    void fire(glm::vec3 direction, float velocity) override;

protected:
    void onStart() override;
};

} // namespace Tessaro::Game
