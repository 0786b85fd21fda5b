/*
 * Asks the controller to finish the current level, then reads the outcome from the controller's
 * save error and the level's own state. A failure shows a message and blocks further tries in the
 * same frame; an ended level raises onFinished.
 */
#include "flow/scene/LevelFinisher.h"

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelFinisher::describe(Platform::Serialization::TypeBuilder<LevelFinisher>& type) {
    type.field("saveMessage", &LevelFinisher::saveMessage)
        .field("onFinished", &LevelFinisher::onFinished)
        .operation("finishLevel", &LevelFinisher::finishLevel);
}

void LevelFinisher::finishLevel(bool completed) {
    GameController& controller = GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    const long long frame = static_cast<long long>(Platform::engine().time().frameCount());
    if (!level || !level->isUnderWay() || frame == failedFrame_) {
        return;
    }
    controller.finishCurrentLevel(completed);
    const std::string& failure = controller.getSaveError();
    // Success stores -1, which matches no frame number, so only a failed save blocks a retry, and
    // only until the next frame.
    failedFrame_ = failure.empty() ? -1 : frame;
    if (Platform::Text* message = saveMessage.get()) {
        message->setText(
            failure.empty() ? "" : "Progress could not be saved:\n" + failure + ".\nStep onto the goal again to retry.");
    }
    // The state is read again after the finish: a level still under way has not ended, so its
    // listeners must wait.
    if (!level->isUnderWay()) {
        Platform::createdOnFirstUse(onFinished).invoke();
    }
}

} // namespace Tessaro::Game
