/*
 * Polls the current level each frame and derives from it what the panel shows. The time a failure
 * was first seen is the only state kept between frames; the panel waits for showDelay from there,
 * and the revive controls are refreshed only while it is shown. A revive or a new level therefore
 * hides the panel without any call to this class.
 */
#include "flow/scene/FailedLevelPanel.h"

#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

#include <string>

namespace Tessaro::Game {

void FailedLevelPanel::describe(Platform::Serialization::TypeBuilder<FailedLevelPanel>& type) {
    type.field("panel", &FailedLevelPanel::panel)
        .field("reviveButton", &FailedLevelPanel::reviveButton)
        .field("reviveLabel", &FailedLevelPanel::reviveLabel)
        .field("noReviveNote", &FailedLevelPanel::noReviveNote)
        .field("showDelay", &FailedLevelPanel::showDelay);
}

namespace {

std::string reviveText(int revivesLeft) {
    return "Revive (" + std::to_string(revivesLeft) + " left)";
}

void showObject(Platform::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) {
        object->setActive(shown);
    }
}

} // namespace

void FailedLevelPanel::onFrame() {
    // Asking for the controller would make one in a scene that has none.
    const Platform::Store::Level* level =
        GameController::Exists() ? GameController::getInstance().getCurrentLevel() : nullptr;
    const bool failed = level && level->state() == Platform::Store::LevelState::Ended;
    const double now = Platform::engine().time().time();
    if (!failed) {
        // Forgetting the time makes the next failure wait its full delay again.
        failedAt_.reset();
    } else if (!failedAt_) {
        failedAt_ = now;
    }
    // failed is tested first because failedAt_ holds a time only then. With showDelay 1.5 and a
    // failure first seen at 10.0, the panel appears on the first frame at 11.5 or later.
    const bool shown = failed && now - *failedAt_ >= showDelay;
    showObject(panel.get(), shown);
    if (!shown) {
        return;
    }
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    // Without saves the balance counts as 0, so the note is shown and not the button.
    const int revives = saves ? saves->progress().balance(GameStoreAssets::REVIVE_ID) : 0;
    showObject(reviveButton.get(), revives > 0);
    showObject(noReviveNote.get(), revives <= 0);
    if (Platform::Text* label = reviveLabel.get(); label && revives > 0) {
        label->setText(reviveText(revives));
    }
}

} // namespace Tessaro::Game
