#pragma once

#include "platform/Event.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Score.h"
#include "platform/store/World.h"

#include <memory>
#include <string>
#include <string_view>

namespace Tessaro {

// The game's fixed progression (one world of ten levels, each with a coin and a magic-cube score
// and a par mark, chained by gates), the identifier scheme that names worlds, levels, gates,
// scores and scenes, and the start-up of the store of the open data folder (Saves::current()).
class GameModel {
public:
    static constexpr int WORLD_COUNT = 1;
    static constexpr int DEFAULT_LEVEL_COUNT = 10;
    static inline const std::string ROOT_WORLD_ID = "root_World_ID";
    static inline const std::string LEVEL_COIN_SCORE_ID_PATTERN = "level_coin_score_ID";
    static inline const std::string LEVEL_COIN_SCORE_NAME = "Level Coin Score";
    static inline const std::string LEVEL_MAGIC_CUBE_SCORE_ID_PATTERN = "level_magic_cube_score_ID";
    static inline const std::string LEVEL_MAGIC_CUBE_SCORE_NAME = "Level Magic Cube Score";
    // 1 for a completion within the level's par, else 0; its record is the mark the map shows. A
    // score, so the store commits it with the completion and keeps the best of it.
    static inline const std::string LEVEL_PAR_SCORE_ID_PATTERN = "level_par_score_ID";
    static inline const std::string LEVEL_PAR_SCORE_NAME = "Level Par Score";

    // The root world handed to the store.
    std::shared_ptr<Platform::Store::World> rootWorld;

    // The first call creates the instance and initialises it. A later call initialises the same
    // instance again when the current data folder's store is not the one it initialised (its
    // tree is not this instance's rootWorld): a run opens one data folder, but tests and tools
    // open several in turn, and the model must never stay bound to a store that is gone.
    static GameModel& getInstance();

    // Hands the tree and the catalogue to the current store, grants the first-run goods, resets
    // the per-level goods and subscribes those resets to every level start of that store.
    void initialize();
    std::shared_ptr<Platform::Store::World> createRootWorld();

    // Both act on the current data folder's store.
    void unEquipLevelEquippables();
    void takeLevelCollectables();

    static std::string createWorldID(int worldIndex);
    static std::string createLevelID(int worldIndex, int levelIndex);
    static std::string createLevelGateID(int worldIndex, int levelIndex);
    static std::string createLevelCoinScoreID(int worldIndex, int levelIndex);
    static std::string createLevelMagicCubeScoreID(int worldIndex, int levelIndex);
    static std::string createLevelParScoreID(int worldIndex, int levelIndex);
    // Whether the level was ever completed within its par (the par score's record).
    static bool wasCompletedInPar(const Platform::Store::World& level);

    // Text that is not a decimal integer where the index should be raises FormatException.
    static int getLevelIndexFromLevelID(const std::string& levelID);
    static int getWorldIndexFromLevelID(const std::string& levelID);
    static int getWorldIndexFromWorldID(const std::string& worldID);

    // The level after (worldIndex, levelIndex): the next one of the world, else the first of the
    // next world, wrapping round to the first world.
    static std::string getNextDefaultLevelID(int worldIndex, int levelIndex);

    // What a player reads about a level that cannot start: "Level 2 is locked: complete Level 1
    // first" (levels counted from 1, as the map shows them); empty when it can start.
    static std::string describeLockedLevel(const Platform::Store::World& level);

    // The first score of the level, in its score order, whose identifier holds the pattern;
    // nullptr when none does or the pattern is empty.
    static Platform::Store::Score* findScoreByPattern(const Platform::Store::World& level, std::string_view pattern);

private:
    static void unEquipLevelEquippables(Platform::Store::ProgressStore& store);
    static void takeLevelCollectables(Platform::Store::ProgressStore& store);

    static std::unique_ptr<GameModel> INSTANCE;
    Platform::Connections storeListeners_;
};

} // namespace Tessaro
