#include "player/camera/CameraSystem.h"

#include "flow/GameController.h"
#include "library/tools/CommonTools.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/AreaRestrictor.h"
#include "player/camera/SmoothFollow.h"
#include "player/camera/SmoothMoveable.h"
#include "player/input/GlobalPointerHandler.h"

namespace Tessaro::Camera {

void CameraSystem::describe(Platform::Serialization::TypeBuilder<CameraSystem>& type) {
    type.field("dragAmplifier", &CameraSystem::dragAmplifier)
        .field("smoothFollow", &CameraSystem::smoothFollow)
        .field("smoothMoveable", &CameraSystem::smoothMoveable)
        .field("areaRestrictor", &CameraSystem::areaRestrictor);
}

using Game::GameController;
using Game::GameModes;
using Varnel::Tools::CommonTools;

template <class T>
void CameraSystem::lookUp(Platform::Ref<T>& field) {
    if (field.isMissing()) {
        field = sceneObject().getComponent<T>();
    }
    if (!field) {
        CommonTools::throwException<Platform::MissingComponentException>(
            *this, "the rig has no " + Platform::TypeName::briefOf<T>() + ".");
    }
}

void CameraSystem::onStart() {
    lookUp(smoothFollow);
    lookUp(smoothMoveable);
    lookUp(areaRestrictor);
    // The area only answers whether a pan stays inside; nothing is clamped.
    areaRestrictor->setEnabled(false);

    Input::GlobalDragHandler* drag = sceneObject().getComponent<Input::GlobalDragHandler>();
    if (!drag) {
        CommonTools::throwException<Platform::MissingComponentException>(*this, "the rig has no GlobalDragHandler.");
    }
    dragListener_ =
        drag->getEvent().addListener(*this, [this, handler = Platform::Ref<Input::GlobalDragHandler>(drag)] {
            if (handler && handler->getEventData()) {
                onGlobalDrag(*handler->getEventData());
            }
        });

    // Subscribed only once the rig is complete: a broken rig must not break every mode change.
    modeListener_ = GameController::onGameModeChanged.add(
        *this, [this](GameModes previous, GameModes mode) { onGameModeChanged(previous, mode); });
    const GameModes mode = GameController::getInstance().getGameMode();
    onGameModeChanged(mode, mode);
}

void CameraSystem::onGameModeChanged(GameModes previous, GameModes mode) {
    SmoothFollow& follow = *smoothFollow;
    SmoothMoveable& mover = *smoothMoveable;
    switch (mode) {
    case GameModes::View:
        // The free view starts where the follow view was.
        if (previous == GameModes::Play && follow.hasTarget()) {
            mover.moveTo(follow.getTargetPosition());
        }
        mover.setEnabled(true);
        follow.setEnabled(false);
        break;
    case GameModes::Play:
        mover.setEnabled(false);
        follow.setEnabled(true);
        break;
    case GameModes::Menu:
        // A menu opened from play keeps the rig following behind it.
        if (previous != GameModes::Play) {
            mover.setEnabled(false);
            follow.setEnabled(false);
        }
        break;
    }
}

void CameraSystem::onFrame() {
    // Picks up a character spawned after the camera started (or again after it was destroyed).
    SmoothFollow* follow = smoothFollow.get();
    if (!follow || !follow->enabled() || follow->hasTarget()) {
        return;
    }
    if (Platform::SceneObject* player = GameController::getInstance().getPlayer()) {
        follow->setTarget(player->transform());
    }
}

void CameraSystem::onGlobalDrag(const Platform::PointerEventData& data) {
    const glm::vec3 d =
        (data.pointerCurrentRaycast.worldPosition - data.pointerPressRaycast.worldPosition) * dragAmplifier;
    if (GameController::getInstance().getGameMode() != GameModes::View) {
        return;
    }
    SmoothMoveable& mover = *smoothMoveable;
    // A pan that would leave the area is dropped whole.
    if (!areaRestrictor->isInside(mover.getTargetPosition() - d)) {
        return;
    }
    mover.moveDelta(-d);
}

} // namespace Tessaro::Camera
