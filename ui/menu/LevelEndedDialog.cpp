/*
 * Shows the result of a level some time after it ends and takes it away when the level runs again.
 * At start it keeps the records from before the run and subscribes to the finish and start events.
 * A finish schedules show, which writes the texts, takes over the new records and fades the dialog
 * in; a start cancels a show still waiting and fades out a dialog already open. The outcome, the
 * kept records and the pending routine are the state these steps share.
 */
#include "ui/menu/LevelEndedDialog.h"

#include "flow/GameController.h"
#include "flow/GameModel.h"
#include "flow/GameStoreAssets.h"
#include "flow/scene/LevelMoveCounter.h"
#include "library/engine/EngineTools.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"
#include "scripting/presence/Fadeable.h"
#include "ui/menu/MenuController.h"

#include <cmath>

namespace Tessaro::UI {

using Game::GameController;

void LevelEndedDialog::describe(Platform::Serialization::TypeBuilder<LevelEndedDialog>& type) {
    type.field("coinsText", &LevelEndedDialog::coinsText)
        .field("magicCubesText", &LevelEndedDialog::magicCubesText)
        .field("movesText", &LevelEndedDialog::movesText)
        .field("completedDelay", &LevelEndedDialog::completedDelay)
        .field("failedDelay", &LevelEndedDialog::failedDelay)
        .field("mapScene", &LevelEndedDialog::mapScene)
        .operation("nextLevel", &LevelEndedDialog::nextLevel)
        .operation("revive", &LevelEndedDialog::revive);
}

namespace {

// An unlinked text is skipped, so a scene may leave out any of the lines.
void setText(const Platform::Ref<Platform::Text>& text, const std::string& value) {
    if (Platform::Text* shown = text.get()) {
        shown->setText(value);
    }
}

// Rounds to the nearest whole number, halves away from zero: 2.5 becomes "3".
std::string whole(double value) {
    return std::to_string(static_cast<long long>(std::llround(value)));
}

// With no saves there is nothing to spend, so revive does nothing then.
int revivesOwned() {
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    return saves ? saves->progress().balance(GameStoreAssets::REVIVE_ID) : 0;
}

} // namespace

// The record shown already includes this run: 7 now against 5 before gives "Coins 7   record 7
// New record!". With 5 against 5 the mark is left off, as a tie is no new record.
std::string LevelEndedDialog::recordLine(const std::string& what, double run, std::optional<double> recordBefore) {
    std::string line = what + " " + whole(run) + "   record " + whole(std::max(run, recordBefore.value_or(0)));
    // A first completion sets the record too, but only a score above nothing is worth a mark.
    if (recordBefore ? run > *recordBefore : run > 0) {
        line += "   New record!";
    }
    return line;
}

// A par of 0 or less counts as none. Meeting it exactly is enough: 6 moves at par 6 earn the mark,
// 7 do not.
std::string LevelEndedDialog::movesLine(int moves, int par) {
    std::string line = "Moves " + std::to_string(moves);
    if (par > 0) {
        line += " / par " + std::to_string(par);
        if (moves <= par) {
            line += "   In par!";
        }
    }
    return line;
}

void LevelEndedDialog::onStart() {
    // The records as they stood before this run, to tell a new one.
    if (GameController::Exists()) {
        GameController& controller = GameController::getInstance();
        if (Platform::Store::Score* score = controller.getLevelCoinScore()) {
            coinRecordBefore_ = score->recordScore();
        }
        if (Platform::Store::Score* score = controller.getLevelMagicCubeScore()) {
            magicCubeRecordBefore_ = score->recordScore();
        }
    }
    finished_ = GameController::onLevelFinished.add(
        *this, [this](Platform::Store::Level&, bool completed) { onLevelFinished(completed); });
    // The start event belongs to the progress of the saves, so without saves there is nothing to
    // subscribe to.
    if (Platform::Saves* saves = Platform::Saves::currentOrNull()) {
        started_ = saves->progress().levelStarted.add(*this, [this](Platform::Store::Level&) { onLevelStarted(); });
    }
}

void LevelEndedDialog::onLevelFinished(bool completed) {
    const Platform::Store::Level* level = GameController::getInstance().getCurrentLevel();
    if (!level || level->isUnderWay()) {
        return; // a finish that could not be saved leaves the level going
    }
    // Kept in a member because show runs only after the delay and has to know the outcome then.
    completed_ = completed;
    // A second finish replaces a show still waiting, so the delay counts from the latest one.
    pending_.stop();
    pending_ = Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { show(); }, completed ? completedDelay : failedDelay);
}

// A failed run leaves the coin and cube texts and the kept records as they were; only the moves
// text is cleared.
void LevelEndedDialog::show() {
    GameController& controller = GameController::getInstance();
    if (completed_) {
        Platform::Store::Score* coins = controller.getLevelCoinScore();
        Platform::Store::Score* cubes = controller.getLevelMagicCubeScore();
        // A missing score, or one without a latest value, is written as 0.
        setText(coinsText, recordLine("Coins", coins ? coins->latestScore().value_or(0) : 0, coinRecordBefore_));
        setText(magicCubesText,
                recordLine("Magic cubes", cubes ? cubes->latestScore().value_or(0) : 0, magicCubeRecordBefore_));
        // The records of a replay are compared with what this run set.
        coinRecordBefore_ = coins ? coins->recordScore() : std::nullopt;
        magicCubeRecordBefore_ = cubes ? cubes->recordScore() : std::nullopt;
    }
    const Game::LevelMoveCounter* counter = Game::LevelMoveCounter::current();
    setText(movesText, completed_ && counter ? movesLine(counter->movesUsed(), counter->getPar()) : "");
    if (MenuController* menus = MenuController::getInstance()) {
        menus->fadeInDialog(MenuController::LEVEL_ENDED_DIALOG);
    }
}

void LevelEndedDialog::onLevelStarted() {
    // Stopped first, or a level revived within the delay would get the dialog over it once the
    // time is up.
    pending_.stop();
    const Fadeable* fadeable = UI::fadeableOf(sceneObject());
    if (fadeable && fadeable->isFadedIn()) {
        if (MenuController* menus = MenuController::getInstance()) {
            menus->fadeOutDialog(MenuController::LEVEL_ENDED_DIALOG);
        }
    }
}

void LevelEndedDialog::revive() {
    GameController& controller = GameController::getInstance();
    const Platform::Store::Level* level = controller.getCurrentLevel();
    // Goes on only from the Ended state and with a revive owned, so a press in any other state
    // neither calls the controller nor closes the dialog.
    if (!level || level->state() != Platform::Store::LevelState::Ended || revivesOwned() <= 0) {
        return;
    }
    controller.revivePlayer();
    if (MenuController* menus = MenuController::getInstance()) {
        menus->fadeOutDialog(MenuController::LEVEL_ENDED_DIALOG);
    }
}

void LevelEndedDialog::nextLevel() {
    GameController& controller = GameController::getInstance();
    Platform::SceneManager& scenes = Platform::engine().scenes();
    // The map stands unless a next level is found: it covers no current level, the last one of the
    // world and a scene that does not exist.
    std::string next = mapScene;
    if (controller.getCurrentLevel()) {
        const int world = controller.getWorldIndex();
        const int level = controller.getLevelIndex();
        // The last level of the world leads back to its map, not round to its first level.
        if (level + 1 < GameModel::DEFAULT_LEVEL_COUNT) {
            const std::string id = GameModel::getNextDefaultLevelID(world, level);
            if (scenes.hasScene(id)) {
                next = id;
            }
        }
    }
    scenes.loadSceneInBackground(next);
}

} // namespace Tessaro::UI
