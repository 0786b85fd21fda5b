#include "ui/menu/LevelHud.h"

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

#include <cmath>
#include <string>

namespace Tessaro::UI {

using Game::GameController;

void LevelHud::describe(Platform::Serialization::TypeBuilder<LevelHud>& type) {
    type.field("levelText", &LevelHud::levelText)
        .field("coinsText", &LevelHud::coinsText)
        .field("magicCubesText", &LevelHud::magicCubesText);
}

void LevelHud::onStart() {
    coinTotal_ = static_cast<int>(Platform::engine().findAllWithTag("Coin").size());
    magicCubeTotal_ = static_cast<int>(Platform::engine().findAllWithTag("MagicCube").size());
}

namespace {

std::string countLine(const char* what, const Platform::Store::Score* score, int total) {
    const long long collected = score ? std::llround(score->tempScore()) : 0;
    return std::string(what) + " " + std::to_string(collected) + " / " + std::to_string(total);
}

} // namespace

void LevelHud::onFrame() {
    if (!GameController::Exists()) {
        return;
    }
    GameController& controller = GameController::getInstance();
    if (!controller.getCurrentLevel()) {
        return;
    }
    if (Platform::Text* text = levelText.get()) {
        text->setText("Level " + std::to_string(controller.getLevelIndex() + 1));
    }
    // Once the level has ended its scores are settled; the line keeps what it last showed.
    if (!controller.levelIsUnderWay()) {
        return;
    }
    if (Platform::Text* text = coinsText.get()) {
        text->setText(countLine("Coins", controller.getLevelCoinScore(), coinTotal_));
    }
    if (Platform::Text* text = magicCubesText.get()) {
        text->setText(countLine("Magic cubes", controller.getLevelMagicCubeScore(), magicCubeTotal_));
    }
}

} // namespace Tessaro::UI
