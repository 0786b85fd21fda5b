#pragma once

#include "elements/GroundEnemy.h"
#include "elements/LevelElementAdapter.h"
#include "library/tools/CircleIterator.h"
#include "platform/Event.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <vector>

namespace Tessaro::Game {

// The ground enemy's rhythm: a wait, then rise, shoot once fireDelay after arriving, sink upTime
// after arriving, turn to the next direction of the cycle, stay down for downTime, rise again. An
// empty direction list leaves the enemy where it is.
class GroundEnemyTimeController : public LevelElementAdapter<GroundEnemy> {
public:
    float upTime = 4.0f;
    float downTime = 4.0f;
    float fireDelay = 1.0f;
    float startDelay = 2.0f;
    std::vector<glm::vec3> directions;
    // Round the directions without end; set before the first frame.
    std::optional<Varnel::Tools::CircleIterator<glm::vec3>> directionsIterator;

    static void describe(Platform::Serialization::TypeBuilder<GroundEnemyTimeController>& type);

protected:
    // Fails with "…: Fire Delay can't be higher than up time." when upTime < fireDelay.
    void onStart() override;
    void onDestroyed() override;

private:
    void onRaised();
    void onSunken();
    void faceNextDirection();
    // Runs the action after the delay on this controller; at least one frame later, so that no
    // setting of zeros can make the enemy turn round within one call.
    void after(float delay, std::function<void()> action);

    Platform::Connections enemyListeners_;
};

} // namespace Tessaro::Game
