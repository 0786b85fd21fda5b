/*
 * Runs the current level from scene load to finish. onSceneLoad() matches the scene's name to a
 * stored level and world, raises the change and load events and starts the level; pause, resume,
 * finish and revive then move that level between its states and freeze or release the character to
 * match. The pointers to the current level and world are shared by nearly all methods, and level
 * is null outside a level scene. Inputs are recorded in history_ along the way, so that an undo
 * can be handed out as a replay. Only the instance that Instance() returns listens to scenes.
 */
#include "flow/GameController.h"

#include "flow/GameModel.h"
#include "flow/GameStoreAssets.h"
#include "flow/LevelScoreCollectableTypes.h"
#include "flow/scene/LevelMoveCounter.h"
#include "library/engine/EngineTools.h"
#include "library/engine/Tags.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/DatabaseFile.h"
#include "platform/store/Saves.h"
#include "player/PlayerController.h"

#include <SQLiteCpp/Exception.h>

#include <utility>

namespace Tessaro::Game {

namespace {

// A controller placed in a scene stays idle while another one runs, so scene wiring that names a
// placed controller reaches the running one.
template <auto Method>
void onRunningController(GameController&) {
    (GameController::getInstance().*Method)();
}
// The same forwarding for operations with one argument, such as the mode or the completed flag.
// The controller passed in is ignored here too.
template <auto Method, class A>
void onRunningController(GameController&, A argument) {
    (GameController::getInstance().*Method)(argument);
}

} // namespace

void GameController::describe(Platform::Serialization::TypeBuilder<GameController>& type) {
    type.operation("setGameMode", &onRunningController<&GameController::setGameMode, GameModes>)
        .operation("finishCurrentLevel", &onRunningController<&GameController::finishCurrentLevel, bool>)
        .operation("pauseCurrentLevel", &onRunningController<&GameController::pauseCurrentLevel>)
        .operation("resumeCurrentLevel", &onRunningController<&GameController::resumeCurrentLevel>)
        .operation("revivePlayer", &onRunningController<&GameController::revivePlayer>)
        .operation("reloadCurrentLevelScene", &onRunningController<&GameController::reloadCurrentLevelScene>)
        .operation("undoLastMove", &onRunningController<&GameController::undoLastMove>)
        .operation("loadNextLevelScene", &onRunningController<&GameController::loadNextLevelScene>)
        .operation("collectedCoin", &onRunningController<&GameController::collectedCoin>)
        .operation("collectedMagicCube", &onRunningController<&GameController::collectedMagicCube>);
}

namespace S = Platform::Store;
using Varnel::Tools::CommonTools;

void GameController::onStart() {
    if (&Instance() != this) {
        // A second controller placed in a scene would handle every load twice.
        Platform::Log::debug("GameController: another controller is running; {} stays idle.", toString());
        // Leaving before the listeners are added means an idle controller never gets a level of
        // its own.
        return;
    }
    GameModel::getInstance();
    Platform::SceneManager& scenes = Platform::engine().scenes();
    sceneLoadedListener_ = scenes.sceneLoaded.add(
        *this, [this](Platform::Scene& scene, Platform::LoadSceneMode mode) { onSceneLoad(scene, mode); });
    sceneUnloadedListener_ = scenes.sceneUnloaded.add(*this, [this](Platform::Scene& scene) { onSceneUnload(scene); });
}

void GameController::onFrame() {
    // The idle controller must not count frames into its own history.
    if (&Instance() == this) {
        history_.frameRan(Platform::engine());
    }
}

// ---- queries ----

int GameController::getWorldIndex() const {
    if (!level) {
        CommonTools::throwException<Platform::InvalidOperationException>(*this, "there is no current level.");
    }
    return GameModel::getWorldIndexFromLevelID(level->identifier());
}

int GameController::getLevelIndex() const {
    if (!level) {
        CommonTools::throwException<Platform::InvalidOperationException>(*this, "there is no current level.");
    }
    return GameModel::getLevelIndexFromLevelID(level->identifier());
}

S::Level* GameController::getNextDefaultLevel() const {
    // This test has to come first, because getWorldIndex() and getLevelIndex() throw when there is
    // no level.
    if (!level) {
        return nullptr;
    }
    return Platform::Saves::current().progress().findLevel(
        GameModel::getNextDefaultLevelID(getWorldIndex(), getLevelIndex()));
}

Platform::SceneObject* GameController::getPlayer() const {
    const std::string tag = Varnel::Engine::TagsExtension::getName(Varnel::Engine::Tags::Player);
    // The remembered player is checked again on each call, since it may have been destroyed,
    // switched off, retagged or stripped of its controller since the last one.
    if (Platform::SceneObject* kept = player_.get();
        kept && kept->activeInHierarchy() && kept->compareTag(tag) && kept->getComponent<Player::PlayerController>()) {
        return kept;
    }
    // The character's collider children carry the tag too, so that tag filters on contacts know
    // it: the player is the tagged object with the controller, or the first tagged one.
    const std::vector<Platform::SceneObject*> tagged = Platform::engine().findAllWithTag(tag);
    for (Platform::SceneObject* object : tagged) {
        if (object->getComponent<Player::PlayerController>()) {
            player_ = Platform::Ref<Platform::SceneObject>(object);
            return object;
        }
    }
    // The fallback object is returned but not remembered, so the next call searches again and can
    // find a controller that has appeared by then.
    player_.reset();
    return tagged.empty() ? nullptr : tagged.front();
}

S::Score* GameController::getLevelCoinScore() const {
    return level ? LevelScoreCollectableTypesExtension::getScore(LevelScoreCollectableTypes::COIN, *level) : nullptr;
}

S::Score* GameController::getLevelMagicCubeScore() const {
    return level ? GameModel::findScoreByPattern(*level, GameModel::LEVEL_MAGIC_CUBE_SCORE_ID_PATTERN) : nullptr;
}

Player::PlayerController* GameController::getPlayerController() const {
    Platform::SceneObject* player = getPlayer();
    return player ? player->getComponent<Player::PlayerController>() : nullptr;
}

bool GameController::levelIsUnderWay() const {
    return level && level->isUnderWay();
}

// ---- game mode ----

void GameController::setGameMode(GameModes mode) {
    if (mode == gameMode) {
        return;
    }
    const GameModes previous = gameMode;
    // Raised before the field changes: a listener that reads gameMode still sees the previous mode
    // and must take the new one from the event's argument.
    onGameModeChanged.raise(previous, mode);
    gameMode = mode;
}

// ---- the level's life cycle ----

void GameController::finishCurrentLevel(bool completed) {
    S::Level* finished = level;
    if (!finished) {
        return;
    }
    S::Score* coinScore = getLevelCoinScore();
    S::Score* magicCubeScore = getLevelMagicCubeScore();
    // Read before the end, which drops the temporary scores of a failed level.
    const double coinsForRevive = !completed && coinScore ? coinScore->tempScore() : 0;
    const double magicCubesForRevive = !completed && magicCubeScore ? magicCubeScore->tempScore() : 0;

    try {
        // The state is tested before scoring so that finishing an ended level again does not score
        // its moves a second time.
        if (completed && finished->isUnderWay()) {
            LevelMoveCounter::scoreCompletion(*finished); // committed with the completion below
        }
        // A repeated finish leaves here, before the assignments below. Otherwise it would replace
        // the scores kept for a revive with the temporary ones left after the end.
        if (!finished->end(completed)) {
            Platform::Log::debug("GameController: {} is not under way, so it is not finished again",
                                 finished->identifier());
            return;
        }
    } catch (const SQLite::Exception& error) {
        // The store changed nothing, so the level is still under way and the finish can be tried again.
        saveError_ = Platform::DatabaseFile::plainWords(error);
        Platform::Log::error("Progress could not be saved: {} ({} stays under way; {})", saveError_,
                             finished->identifier(), error.what());
        return;
    }
    // Kept for revivePlayer(), and only once the end has gone through. Failing with 7 coins stores
    // 7, which a revive puts back; a completed level stores 0.
    savedLevelCoinScore = coinsForRevive;
    savedLevelMagicCubeScore = magicCubesForRevive;
    // A remaining error keeps canUndoLastMove() false, so it is cleared as soon as a finish has
    // been saved.
    saveError_.clear();
    onLevelFinished.raise(*finished, completed);
    Platform::Log::debug("Level Finished Event invoked.");

    if (Platform::SceneObject* player = getPlayer()) {
        const Platform::Ref<Platform::SceneObject> target(player);
        // The player can be destroyed during the delay, so the lambda holds a Ref and tests it
        // instead of keeping the raw pointer. A failed level passes a delay of 0, a completed one
        // COMPLETED_FREEZE_DELAY.
        Varnel::Engine::EngineTools::executeAfter(
            *this,
            [target] {
                if (Platform::SceneObject* alive = target.get()) {
                    if (auto* controller = alive->getComponent<Player::PlayerController>()) {
                        controller->freeze();
                    }
                }
            },
            completed ? COMPLETED_FREEZE_DELAY : 0.0f);
    }
}

void GameController::pauseCurrentLevel() {
    if (!level) {
        return;
    }
    // A pause stops a run where it is, so a replay must pause at the same moment.
    if (level->state() == S::LevelState::Running) {
        // Has to be recorded before pause() changes the state. Outside Running nothing is
        // recorded, though the pause and the freeze below are still requested.
        history_.addLevelInput(Platform::engine(), LevelHistory::InputKind::Pause);
    }
    level->pause();
    if (Player::PlayerController* player = getPlayerController()) {
        player->freeze();
    }
}

void GameController::resumeCurrentLevel() {
    // Starting an ended level here would revive it for free and drop what it had collected.
    if (!level || level->state() != S::LevelState::Paused) {
        return;
    }
    history_.addLevelInput(Platform::engine(), LevelHistory::InputKind::Resume);
    // start() serves the first start, the resume and the revive alike; the state test above is
    // what makes this call a resume.
    level->start();
    if (Player::PlayerController* player = getPlayerController()) {
        player->unFreeze();
    }
}

void GameController::revivePlayer() {
    Platform::SceneObject* player = getPlayer();
    if (!player || !level || level->state() != S::LevelState::Ended) {
        return;
    }
    // Offering a revive only while one is owned is up to the scene.
    Platform::Saves::current().progress().take(GameStoreAssets::REVIVE_ID, 1);
    level->start();
    // The scores go back in after start(), because starting an ended level drops what it had
    // collected; set earlier, they would be lost.
    if (S::Score* coinScore = getLevelCoinScore()) {
        coinScore->setTempScore(savedLevelCoinScore);
    }
    if (S::Score* magicCubeScore = getLevelMagicCubeScore()) {
        magicCubeScore->setTempScore(savedLevelMagicCubeScore);
    }
    if (auto* controller = player->getComponent<Player::PlayerController>()) {
        // Releases the freeze that finishCurrentLevel() scheduled when the level ended.
        controller->unFreeze();
        controller->revive();
    }
    // Replaying from the start would end where the character died, and a second revive is not free.
    history_.clear();
}

// A count after the end would stay in the temporary score and join the next play of the level.
void GameController::collectedCoin() {
    if (S::Score* score = getLevelCoinScore(); score && levelIsUnderWay()) {
        score->increaseTempScore(1);
    }
}

void GameController::collectedMagicCube() {
    if (S::Score* score = getLevelMagicCubeScore(); score && levelIsUnderWay()) {
        score->increaseTempScore(1);
    }
}

// ---- scenes ----

void GameController::reloadCurrentLevelScene() {
    if (level) {
        // The level's identifier is also its scene's name, which is how onSceneLoad() finds the
        // level again after the reload.
        Platform::engine().scenes().loadSceneInBackground(level->identifier());
    }
}

bool GameController::canUndoLastMove() const {
    return levelIsUnderWay() && saveError_.empty() && history_.canUndo();
}

void GameController::undoLastMove() {
    if (canUndoLastMove()) {
        // Only notes the wish; the replay is handed out when takeUndoRequest() is called.
        undoRequested_ = true;
    }
}

std::optional<LevelHistory::Replay> GameController::takeUndoRequest() {
    // The exchange clears the request even when it is refused, so it cannot fire later. The
    // conditions are tested again because the level may have ended since undoLastMove() accepted
    // the request.
    if (!std::exchange(undoRequested_, false) || !canUndoLastMove()) {
        return std::nullopt;
    }
    return history_.takeUndo();
}

void GameController::recordDrag(const Platform::PointerEventData& data, bool startedRun) {
    history_.addDrag(Platform::engine(), data, startedRun);
}

void GameController::loadNextLevelScene() {
    if (level) {
        Platform::engine().scenes().loadSceneInBackground(
            GameModel::getNextDefaultLevelID(getWorldIndex(), getLevelIndex()));
    }
}

void GameController::onSceneLoad(Platform::Scene& scene, Platform::LoadSceneMode) {
    const std::string& name = scene.name();
    // Leaving a level in mid-play counts as not completing it. It is ended directly and not
    // through finishCurrentLevel(), so onLevelFinished is not raised and the scores kept for a
    // revive stay untouched.
    if (levelIsUnderWay()) {
        level->end(false);
    }
    // Clearing the level makes a reload of the same one count as a change, so onLevelChanged is
    // raised again. The world is kept, so onWorldChanged is raised only when the identifier
    // differs.
    level = nullptr;

    S::ProgressStore& store = Platform::Saves::current().progress();
    S::Level* loadedLevel = store.findLevel(name);
    // A level scene leads to its world through the level's identifier; any other scene name is
    // tried as a world identifier itself. A scene that is neither finds nothing, raises no event
    // and leaves world as it was.
    const std::string worldID =
        loadedLevel ? GameModel::createWorldID(GameModel::getWorldIndexFromLevelID(loadedLevel->identifier())) : name;
    S::World* loadedWorld = store.findWorld(worldID);

    if (loadedWorld && (!world || world->identifier() != loadedWorld->identifier())) {
        world = loadedWorld;
        onWorldChanged.raise(*loadedWorld);
    }
    if (loadedLevel && (!level || level->identifier() != loadedLevel->identifier())) {
        level = loadedLevel;
        onLevelChanged.raise(*loadedLevel);
    }
    // True only for the world's own scene. Loading a level of a new world raises onWorldChanged
    // but not onWorldLoaded.
    if (loadedWorld && name == loadedWorld->identifier()) {
        onWorldLoaded.raise(*loadedWorld);
    }
    if (loadedLevel && name == loadedLevel->identifier()) {
        onLevelLoaded.raise(*loadedLevel);
    }
    // A request left over from the previous scene must not undo a move in this one.
    undoRequested_ = false;
    if (level) {
        history_.levelLoaded(Platform::engine(), name);
    } else {
        history_.clear();
    }
    // The start comes after the events, so their listeners run before it. A refused start is
    // reported only when canStart() also says no, which is the closed gate the message names.
    if (level && !level->start() && !level->canStart()) {
        Platform::Log::warn("GameController: {} cannot start, its gate is closed (complete the level before it first).",
                            level->identifier());
    }
}

// Nothing is done here because the old level is ended in onSceneLoad(), when the next scene
// arrives.
void GameController::onSceneUnload(Platform::Scene&) {}

} // namespace Tessaro::Game
