#pragma once

#include "platform/Scene.h"
#include "player/PlayerController.h"
#include "scripting/effector/AbstractEffector.h"

#include <glm/glm.hpp>
#include <string>

namespace TestSupport {

// A killed effect that only counts its starts.
class CountingEffector : public Tessaro::Effector::AbstractEffector {
public:
    int started = 0;
    void doEffect() override { ++started; }
    float getEffectDuration() override { return 0.0f; }
};

// The character as its template builds it, in code: a body one unit tall whose feet stand at
// `feet`, legs and head colliders (tagged "Player" like the root), a move controller, a ground
// detector, the drag handler, an animator with the three parameters, a sound player, the presence
// enablers and a killed effect.
Tessaro::Game::Player::PlayerController& buildCharacter(Platform::Scene& scene, glm::vec3 feet,
                                                        const std::string& name = "Pelko");

} // namespace TestSupport
