#pragma once

#include "elements/ICannon.h"
#include "elements/IShooter.h"
#include "elements/LevelElement.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Shoots along the direction of its IDirectioned facet through its IShooter facet, both required.
class Cannon : public LevelElement, public virtual ICannon {
public:
    float shootVelocity = 5.0f;

    static void describe(Platform::Serialization::TypeBuilder<Cannon>& type);

    IShooter& Shooter();
    Platform::SceneEvent<>& OnShoot() override { return Shooter().OnShoot(); }
    glm::vec3 Direction() override;
    void shoot() override { Shooter().shoot(Direction(), shootVelocity); }

protected:
    void onStart() override;
};

} // namespace Tessaro::Game
