#pragma once

#include "flow/GameModes.h"
#include "library/engine/ScriptSingleton.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/input/PointerEventData.h"
#include "platform/serialization/Describe.h"

namespace Tessaro {
class AreaRestrictor;
}

namespace Tessaro::Camera {

class SmoothFollow;
class SmoothMoveable;

// The level's camera rig: follows the player in Play mode, pans by drags inside the camera area in
// View mode, and in a menu either keeps following (opened from play) or stands still.
class CameraSystem : public Varnel::Engine::ScriptSingleton<CameraSystem> {
public:
    float dragAmplifier = 1.0f;
    // Looked up on the rig at start when the scene leaves them unset.
    Platform::Ref<SmoothFollow> smoothFollow;
    Platform::Ref<SmoothMoveable> smoothMoveable;
    Platform::Ref<AreaRestrictor> areaRestrictor;

    static void describe(Platform::Serialization::TypeBuilder<CameraSystem>& type);

    void onGameModeChanged(Game::GameModes previous, Game::GameModes mode);
    void onGlobalDrag(const Platform::PointerEventData& data);

protected:
    void onStart() override;
    void onFrame() override;

private:
    template <class T>
    void lookUp(Platform::Ref<T>& field);

    Platform::Connection dragListener_;
    Platform::Connection modeListener_;
};

} // namespace Tessaro::Camera
