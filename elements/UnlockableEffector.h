#pragma once

#include "elements/ILevelElement.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "scripting/animation/FloatAnimation.h"

#include <glm/glm.hpp>

namespace Tessaro::Game {

// Shows the attempts on a lock: on success the padlock's shackle lifts and the padlock shrinks
// away; on failure the "no key" sign pops up, stays a while and shrinks again. The sign is any
// object: a marker in the world, or a panel wired to the unlockable's failure event.
class UnlockableEffector : public LevelElementAdapter<ILevelElement> {
public:
    Platform::Ref<Platform::SceneObject> lockMesh;
    Platform::Ref<Platform::SceneObject> lockBowMesh;
    Platform::Ref<Platform::SceneObject> failedMessage;
    // Values: the shackle's local height; a factor of the padlock's scale; a factor of the sign's.
    Animation::FloatAnimation lockBowYOpen;
    Animation::FloatAnimation lockScaleFadeOut;
    Animation::FloatAnimation failedMessageFadeIn;
    // Built before the first frame: back from the fade-in's end to 0 in half its time.
    Animation::FloatAnimation failedMessageFadeOut;
    float failedMessageDuration = 3.0f; // seconds the sign stays up
    float lockFadeOutDelay = 2.0f;      // seconds from the shackle lifting to the padlock shrinking
    glm::vec3 lockInitialScale{1.0f};
    glm::vec3 noKeyMessageInitialScale{1.0f};

    static void describe(Platform::Serialization::TypeBuilder<UnlockableEffector>& type);

protected:
    void onStart() override;

private:
    void onTryNoKey();
    void onTryWithKey();
    void scaleSign(float factor);

    Platform::Connections listeners_;
    Platform::RoutineHandle messageHold_;
};

} // namespace Tessaro::Game
