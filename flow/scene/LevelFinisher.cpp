#include "flow/scene/LevelFinisher.h"

#include "flow/GameController.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void LevelFinisher::describe(Platform::Serialization::TypeBuilder<LevelFinisher>& type) {
    type.operation("finishLevel", &LevelFinisher::finishLevel);
}

void LevelFinisher::finishLevel(bool completed) {
    GameController& controller = GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    if (level && level->isUnderWay()) {
        controller.finishCurrentLevel(completed);
    }
}

} // namespace Tessaro::Game
