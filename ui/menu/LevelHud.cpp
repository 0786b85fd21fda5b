#include "ui/menu/LevelHud.h"

#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

#include <string>

namespace Tessaro::UI {

using Game::GameController;

void LevelHud::describe(Platform::Serialization::TypeBuilder<LevelHud>& type) {
    type.field("levelText", &LevelHud::levelText)
        .field("coinsPresenter", &LevelHud::coinsPresenter)
        .field("magicCubesPresenter", &LevelHud::magicCubesPresenter);
}

namespace {

void showTotal(const Platform::Ref<Presenter::TextScorePresenter>& presenter, const char* tag) {
    if (Presenter::TextScorePresenter* shown = presenter.get()) {
        const auto total = Platform::engine().findAllWithTag(tag).size();
        shown->format = (shown->format.empty() ? "{}" : shown->format) + " / " + std::to_string(total);
        shown->updatePresenting();
    }
}

} // namespace

void LevelHud::onStart() {
    showTotal(coinsPresenter, "Coin");
    showTotal(magicCubesPresenter, "MagicCube");
}

void LevelHud::onFrame() {
    // Looked for each frame until it is known: a level started straight from its scene is known only
    // once the controller runs. A scene holds one level, so it is written once.
    if (levelShown_ || !GameController::Exists()) {
        return;
    }
    GameController& controller = GameController::getInstance();
    if (!controller.getCurrentLevel()) {
        return;
    }
    if (Platform::Text* text = levelText.get()) {
        text->setText("Level " + std::to_string(controller.getLevelIndex() + 1));
    }
    levelShown_ = true;
}

} // namespace Tessaro::UI
