#include "ui/menu/LevelPlatformCard.h"

#include "flow/GameModel.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

#include <cmath>

namespace Tessaro::UI {

void LevelPlatformCard::describe(Platform::Serialization::TypeBuilder<LevelPlatformCard>& type) {
    type.field("levelID", &LevelPlatformCard::levelID)
        .field("numberText", &LevelPlatformCard::numberText)
        .field("recordsText", &LevelPlatformCard::recordsText)
        .field("padlock", &LevelPlatformCard::padlock)
        .field("completedMark", &LevelPlatformCard::completedMark)
        .field("comingSoon", &LevelPlatformCard::comingSoon);
}

namespace {

void setShown(const Platform::Ref<Platform::SceneObject>& object, bool shown) {
    if (Platform::SceneObject* target = object.get(); target && target->activeSelf() != shown) {
        target->setActive(shown);
    }
}

std::string record(const Platform::Store::Score* score) {
    const auto value = score ? score->recordScore() : std::nullopt;
    return value ? std::to_string(std::llround(*value)) : "-";
}

} // namespace

void LevelPlatformCard::onStart() {
    if (Platform::Text* text = numberText.get()) {
        text->setText(std::to_string(GameModel::getLevelIndexFromLevelID(levelID) + 1));
    }
    const bool made = Platform::engine().scenes().hasScene(levelID);
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    const Platform::Store::Level* level = saves ? saves->progress().findLevel(levelID) : nullptr;
    const bool locked = made && level && !GameModel::describeLockedLevel(*level).empty();
    const bool completed = level && level->isCompleted();
    setShown(comingSoon, !made);
    setShown(padlock, locked);
    setShown(completedMark, made && completed);
    if (Platform::Text* text = recordsText.get()) {
        if (!made || !level) {
            text->setText("");
        } else {
            text->setText("Coins " +
                          record(GameModel::findScoreByPattern(*level, GameModel::LEVEL_COIN_SCORE_ID_PATTERN)) +
                          "  Cubes " +
                          record(GameModel::findScoreByPattern(*level, GameModel::LEVEL_MAGIC_CUBE_SCORE_ID_PATTERN)));
        }
    }
}

} // namespace Tessaro::UI
