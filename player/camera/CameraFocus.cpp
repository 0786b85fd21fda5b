/*
 * Moves this object to the point the camera should centre on, at start and on each frame. The
 * character's position and the fitter's framing go into focusFor, which works from its arguments
 * alone. Without a framing the object takes the character's position, and without either it stays
 * put.
 */
#include "player/camera/CameraFocus.h"

#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "player/PlayerController.h"
#include "player/camera/SmoothFollow.h"

#include <algorithm>

namespace Tessaro::Camera {

void CameraFocus::describe(Platform::Serialization::TypeBuilder<CameraFocus>& type) {
    type.field("fitter", &CameraFocus::fitter).field("margin", &CameraFocus::margin);
}

glm::vec3 CameraFocus::focusFor(const CameraFitter::Framing& framing, const std::optional<glm::vec3>& character,
                                float margin) {
    const glm::vec3 centre = framing.area.center;
    if (!character) {
        return centre;
    }
    const glm::vec3 slack = glm::max(framing.slack(), glm::vec3(0.0f));
    // With area extents 30, window extents 10 and margin 2 on one axis, slack is 20 and inner is
    // 8. A character 15 from the centre moves the focus 7; one 40 away would move it 32, but slack
    // stops it at 20.
    const glm::vec3 inner = glm::max(framing.windowExtents - glm::vec3(margin), glm::vec3(0.0f));
    const glm::vec3 offset = *character - centre;
    // Only the part of the character's offset past the window's inner edge moves the view.
    const glm::vec3 beyond = offset - glm::clamp(offset, -inner, inner);
    return centre + glm::clamp(beyond, -slack, slack);
}

Platform::Transform* CameraFocus::character() {
    if (!character_) {
        Game::Player::PlayerController* latest = Game::Player::PlayerController::latestEnabled();
        character_ = latest ? &latest->transform() : nullptr;
    }
    return character_.get();
}

void CameraFocus::follow() {
    const Platform::Transform* player = character();
    const std::optional<glm::vec3> at = player ? std::optional<glm::vec3>(player->position()) : std::nullopt;
    CameraFitter* fitted = fitter.get();
    const std::optional<CameraFitter::Framing>* framing = fitted ? &fitted->framing() : nullptr;
    if (framing && *framing) {
        transform().setPosition(focusFor(**framing, at, margin));
    } else if (at) {
        transform().setPosition(*at);
    }
}

void CameraFocus::onStart() {
    follow();
    // This must come after follow(), because the rigs copy the position it has just set.
    for (SmoothFollow* rig : Platform::engine().findObjectsOfType<SmoothFollow>()) {
        if (rig->target.get() == &transform()) {
            rig->transform().setPosition(transform().position());
        }
    }
}

void CameraFocus::onFrame() {
    follow();
}

} // namespace Tessaro::Camera
