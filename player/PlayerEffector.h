#pragma once

#include "audio/AudioInformation.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "player/PlayerController.h"

#include <glm/glm.hpp>

#include <optional>

namespace Tessaro::Effects {
class ParticleEffect;
}

namespace Tessaro::Game::Player {

// How the character shows its answers to drags. A refused drag nudges the model towards the drag
// and squashes it against the refusal, then lets it spring back, and plays the refused sound; a
// run's stop plays a puff of dust where the character stopped. Only the model moves, a child
// without colliders, and only on the horizontal axes the character's clips leave alone, so the
// body stays exactly where the simulation put it. Every setting may be left out: what is missing
// is not shown.
class PlayerEffector : public LevelElementAdapter<PlayerController> {
public:
    // The visible character, a child of the character's object, unrotated about the vertical.
    Platform::Ref<Platform::Transform> model;
    float nudgeDistance = 0.15f; // units towards the drag at the nudge's peak
    float nudgeSquash = 0.2f;    // the part of the model's size along the drag lost at the peak
    float nudgeTime = 0.2f;      // seconds, out and back
    // Through the sound-effect controller, like the character's other sounds.
    Audio::AudioInformation refusedSound;
    // Played at its own place, which follows the character (the feet), moved back against the run by
    // stopDustBehind: the dust a skidding stop kicks up trails it, and it is not hidden in the model.
    Platform::Ref<Effects::ParticleEffect> stopDust;
    float stopDustBehind = 0.45f; // units

    static void describe(Platform::Serialization::TypeBuilder<PlayerEffector>& type);

    // Starts the nudge towards the world direction (from the start again when one is under way)
    // and plays the refused sound.
    void onDragRefused(const glm::vec3& direction);
    void onRunStopped(const glm::vec3& direction);
    bool isNudging() const { return nudgeDirection_.has_value(); }

protected:
    void onStart() override;
    void onDestroyed() override;
    // After the animator, so the pose drawn is the clips' with the nudge on top.
    void onLateFrame() override;

private:
    // Places the model at the given part of the nudge (0 at rest, 1 at the peak).
    void pose(float weight);

    std::optional<glm::vec3> nudgeDirection_;
    float nudgeElapsed_ = 0.0f;
    // The model's horizontal position and scale at rest, from before the first frame.
    glm::vec2 restPosition_{0.0f};
    glm::vec2 restScale_{1.0f};
    Platform::Connection refusedListener_;
    Platform::Connection stoppedListener_;
};

} // namespace Tessaro::Game::Player
