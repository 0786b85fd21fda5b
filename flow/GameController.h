#pragma once

#include "flow/GameModes.h"
#include "flow/LevelHistory.h"
#include "library/engine/ScriptSingleton.h"
#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "platform/store/Level.h"
#include "platform/store/Score.h"
#include "platform/store/World.h"

#include <optional>

namespace Tessaro::Game {

namespace Player {
class PlayerController;
}

// The spine of the game's flow. It watches every scene load and takes the current world and level
// from the scene's name, starts the level of a level scene and ends one that is left unfinished;
// it finishes, pauses, resumes and revives the current level, counts its coins and magic cubes,
// loads the same or the next level and holds the game mode. Scene events call most operations.
//
// The current world and level point into the tree of the open data folder's store, which outlives
// the engine in a run (the front end opens the folder first and closes it last).
class GameController : public Varnel::Engine::ScriptSingleton<GameController> {
public:
    // How long a completed level's player keeps moving before it freezes, in seconds of game time.
    static constexpr float COMPLETED_FREEZE_DELAY = 3.0f;

    static inline Platform::ClassEvent<GameModes, GameModes> onGameModeChanged; // previous, new
    static inline Platform::ClassEvent<Platform::Store::World&> onWorldChanged;
    static inline Platform::ClassEvent<Platform::Store::Level&> onLevelChanged;
    static inline Platform::ClassEvent<Platform::Store::World&> onWorldLoaded;
    static inline Platform::ClassEvent<Platform::Store::Level&> onLevelLoaded;
    static inline Platform::ClassEvent<Platform::Store::Level&, bool> onLevelFinished; // level, completed

    static GameController& getInstance() { return Instance(); }

    static void describe(Platform::Serialization::TypeBuilder<GameController>& type);

    Platform::Store::Level* getCurrentLevel() const { return level; }
    Platform::Store::World* getCurrentWorld() const { return world; }
    GameModes getGameMode() const { return gameMode; }
    // Parsed from the current level's identifier; InvalidOperationException without a current level.
    int getWorldIndex() const;
    int getLevelIndex() const;
    // The level after the current one, or nullptr (also without a current level).
    Platform::Store::Level* getNextDefaultLevel() const;
    // The active object tagged "Player", or nullptr. Found once and kept as a weak handle, which
    // follows the character when it is replaced (a respawn or revive that makes a new one).
    Platform::SceneObject* getPlayer() const;
    // The current level's scores, or nullptr (also without a current level).
    Platform::Store::Score* getLevelCoinScore() const;
    Platform::Store::Score* getLevelMagicCubeScore() const;
    // The current level is running or paused: only then does anything collected count.
    bool levelIsUnderWay() const;
    // Why the last finish could not be saved, in words for the player ("the disk is full"); empty
    // once a finish has been saved, and before any.
    const std::string& getSaveError() const { return saveError_; }

    // Handlers of onGameModeChanged still read the previous mode.
    void setGameMode(GameModes mode);

    // Without a current level these do nothing: scenes call them in level scenes only.
    // A finish whose save fails leaves the level and the store as they were (the level still under
    // way, so it can be finished again) and says why in getSaveError(). A level that is not under
    // way (completed, ended, or never started) is not finished again: nothing is announced, frozen
    // or kept for a revive, since its own finish did all that and a second one would speak for an
    // end that did not happen.
    void finishCurrentLevel(bool completed);
    void pauseCurrentLevel();
    // Only a paused level resumes; anything else (an ended level, above all) is left as it is.
    void resumeCurrentLevel();
    // A revive is paid for and cannot be played again from the level's start: it ends the history,
    // so there is no undo until the level is loaded again.
    void revivePlayer();
    void reloadCurrentLevelScene();
    // Asks for the level to go back to just before the last drag that started a run: the front end
    // that runs the frames replays the level from its start between two frames (takeUndoRequest).
    // Only while the level is under way and there is such a drag; free, and it saves nothing itself.
    void undoLastMove();
    bool canUndoLastMove() const;
    bool undoRequested() const { return undoRequested_; }
    // The replay asked for, once; nothing when none was asked for or the level can no longer take it.
    std::optional<LevelHistory::Replay> takeUndoRequest();
    // Every drag in play reaches the game through the character; it tells the history here.
    void recordDrag(const Platform::PointerEventData& data, bool startedRun);
    LevelHistory& getLevelHistory() { return history_; }
    void loadNextLevelScene();
    // Count only while the level is running or paused, the states whose scores its end settles.
    void collectedCoin();
    void collectedMagicCube();

    void onSceneLoad(Platform::Scene& scene, Platform::LoadSceneMode mode);
    void onSceneUnload(Platform::Scene& scene);

protected:
    void onStart() override;
    void onFrame() override;

private:
    Player::PlayerController* getPlayerController() const;

    GameModes gameMode = GameModes::Menu;
    Platform::Store::Level* level = nullptr;
    Platform::Store::World* world = nullptr;
    double savedLevelCoinScore = 0;
    double savedLevelMagicCubeScore = 0;
    std::string saveError_;
    LevelHistory history_;
    bool undoRequested_ = false;
    // The character last found; looked for again only once it is gone, switched off or untagged.
    mutable Platform::Ref<Platform::SceneObject> player_;

    Platform::Connection sceneLoadedListener_;
    Platform::Connection sceneUnloadedListener_;
};

} // namespace Tessaro::Game
