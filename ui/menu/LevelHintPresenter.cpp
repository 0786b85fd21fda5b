/*
 * Asks the hint service for the next step and shows the answer for a limited time. showHint clears
 * the former answer, fetches a hint and picks by its kind what to show; onFrame keeps the button
 * in step with the service's offer and takes the arrow or message down. The two shown flags and
 * the deadline link them. The dead-end panel sets neither flag, so the deadline does not touch it.
 */
#include "ui/menu/LevelHintPresenter.h"

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

#include <glm/gtc/quaternion.hpp>

namespace Tessaro::UI {

void LevelHintPresenter::describe(Platform::Serialization::TypeBuilder<LevelHintPresenter>& type) {
    type.field("hintButton", &LevelHintPresenter::hintButton)
        .field("arrow", &LevelHintPresenter::arrow)
        .field("message", &LevelHintPresenter::message)
        .field("deadEndPanel", &LevelHintPresenter::deadEndPanel)
        .field("showSeconds", &LevelHintPresenter::showSeconds)
        .field("arrowAhead", &LevelHintPresenter::arrowAhead)
        .field("arrowHeight", &LevelHintPresenter::arrowHeight)
        .operation("showHint", &LevelHintPresenter::showHint);
}

namespace {

// Compares first, so the call made each frame for the button changes the object only when its
// state differs.
void setActive(const Platform::Ref<Platform::SceneObject>& object, bool active) {
    if (Platform::SceneObject* found = object.get(); found && found->activeSelf() != active) {
        found->setActive(active);
    }
}

// The world direction of a drag; nothing for a wait.
std::optional<glm::vec3> dragDirection(const std::string& move) {
    // A move is a sign and an axis letter: "-Z" gives (0, 0, -1). Any other text gives nothing,
    // which showHint treats as a wait.
    if (move.size() != 2 || (move[0] != '+' && move[0] != '-')) {
        return std::nullopt;
    }
    const float sign = move[0] == '+' ? 1.0f : -1.0f;
    if (move[1] == 'X') {
        return glm::vec3(sign, 0, 0);
    }
    if (move[1] == 'Z') {
        return glm::vec3(0, 0, sign);
    }
    return std::nullopt;
}

} // namespace

// Looked up at each use and possibly null, so both callers check it.
Game::IHintService* LevelHintPresenter::service() const {
    return Platform::engine().service<Game::HintServiceSlot>().service.get();
}

void LevelHintPresenter::onStart() {
    setActive(arrow, false);
    setActive(deadEndPanel, false);
    if (Platform::Text* text = message.get()) {
        text->sceneObject().setActive(false);
    }
}

void LevelHintPresenter::onFrame() {
    Game::IHintService* hints = service();
    const bool offered = hints && hints->hintOffered();
    setActive(hintButton, offered);
    if (arrowShown_ || messageShown_) {
        // A run under way makes the hint old news; so does its time running out.
        if (!offered || Platform::engine().time().time() >= shownUntil_) {
            hideShown();
        } else if (arrowShown_) {
            // Placed again each frame, so the arrow keeps its offset if the character moves.
            placeArrow();
        }
    }
}

void LevelHintPresenter::hideShown() {
    setActive(arrow, false);
    if (Platform::Text* text = message.get()) {
        text->sceneObject().setActive(false);
    }
    arrowShown_ = false;
    messageShown_ = false;
}

void LevelHintPresenter::showMessage(const std::string& text) {
    if (Platform::Text* shown = message.get()) {
        shown->setText(text);
        shown->sceneObject().setActive(true);
        // Set only when a text is linked; otherwise there is nothing to take down later.
        messageShown_ = true;
    }
}

void LevelHintPresenter::placeArrow() {
    Platform::SceneObject* shown = arrow.get();
    const Platform::SceneObject* player =
        Game::GameController::Exists() ? Game::GameController::getInstance().getPlayer() : nullptr;
    const std::optional<glm::vec3> direction = dragDirection(shown_.move);
    if (!shown || !player || !direction) {
        return;
    }
    // The arrow is made along its own +X: turned about the vertical onto the drag's axis.
    const float angle = std::atan2(-direction->z, direction->x);
    shown->transform().setPosition(player->transform().position() + *direction * arrowAhead +
                                   glm::vec3(0, arrowHeight, 0));
    // For "+Z" the angle is atan2(-1, 0), or -90 degrees, and +X turned by that about the vertical
    // points along +Z.
    shown->transform().setRotation(glm::angleAxis(angle, glm::vec3(0, 1, 0)));
}

void LevelHintPresenter::showHint() {
    Game::IHintService* hints = service();
    // The button follows the offer once a frame, so a tap checks it again.
    if (!hints || !hints->hintOffered()) {
        return;
    }
    hideShown();
    shown_ = hints->nextHint();
    // With 3 seconds to show, a tap at 12.0 lasts until the first frame at or after 15.0.
    shownUntil_ = Platform::engine().time().time() + showSeconds;
    switch (shown_.kind) {
    case Game::Hint::Kind::Move:
        if (dragDirection(shown_.move)) {
            setActive(arrow, true);
            arrowShown_ = true;
            // Placed at once, so the arrow does not appear where it last lay.
            placeArrow();
        } else {
            showMessage(WaitText);
        }
        break;
    case Game::Hint::Kind::DeadEnd:
        setActive(deadEndPanel, true);
        break;
    case Game::Hint::Kind::Unknown:
        showMessage(UnknownText);
        break;
    case Game::Hint::Kind::Unavailable:
        showMessage(UnavailableText);
        break;
    }
}

} // namespace Tessaro::UI
