/*
 * Fills in a level's card in a single pass at start, from the level's index, the scene list and
 * the level's entry in the save. The flags are worked out first and then applied, so they all
 * describe the same moment.
 */
#include "ui/menu/LevelPlatformCard.h"

#include "flow/GameModel.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::UI {

void LevelPlatformCard::describe(Platform::Serialization::TypeBuilder<LevelPlatformCard>& type) {
    type.field("levelID", &LevelPlatformCard::levelID)
        .field("numberText", &LevelPlatformCard::numberText)
        .field("padlock", &LevelPlatformCard::padlock)
        .field("completedMark", &LevelPlatformCard::completedMark)
        .field("parMark", &LevelPlatformCard::parMark)
        .field("comingSoon", &LevelPlatformCard::comingSoon);
}

namespace {

// A reference that is not set is passed over, and setActive is called only when the state differs.
void setShown(const Platform::Ref<Platform::SceneObject>& object, bool shown) {
    if (Platform::SceneObject* target = object.get(); target && target->activeSelf() != shown) {
        target->setActive(shown);
    }
}

} // namespace

void LevelPlatformCard::onStart() {
    if (Platform::Text* text = numberText.get()) {
        text->setText(std::to_string(GameModel::getLevelIndexFromLevelID(levelID) + 1));
    }
    const bool made = Platform::engine().scenes().hasScene(levelID);
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    // Without a save, or when the progress finds no such level, level is null and the card shows
    // neither padlock nor marks.
    const Platform::Store::Level* level = saves ? saves->progress().findLevel(levelID) : nullptr;
    const bool locked = made && level && !GameModel::describeLockedLevel(*level).empty();
    const bool completed = level && level->isCompleted();
    setShown(comingSoon, !made);
    setShown(padlock, locked);
    setShown(completedMark, made && completed);
    // completed is true only for a non-null level, so the short circuit guards this dereference.
    setShown(parMark, made && completed && GameModel::wasCompletedInPar(*level));
}

} // namespace Tessaro::UI
