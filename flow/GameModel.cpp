/*
 * Builds the tree of worlds, levels, scores and gates, hands it with the goods catalogue to the
 * current progress store, and makes and reads the identifiers that tie them together. initialize()
 * looks up categories without checking the result, so the store must have the catalogue before any
 * goods are touched. The create functions and the index parsers are two halves of one text format,
 * so a change to either has to be matched in the other.
 */
#include "flow/GameModel.h"

#include "flow/GameStoreAssets.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/store/Saves.h"

#include <charconv>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace Tessaro {

namespace S = Platform::Store;

namespace {
// Recorded in the saves together with the first run's goods.
const std::string FIRST_RUN_GRANT = "first_run";
} // namespace

std::unique_ptr<GameModel> GameModel::INSTANCE;

GameModel& GameModel::getInstance() {
    S::ProgressStore& store = Platform::Saves::current().progress();
    if (!INSTANCE) {
        INSTANCE = std::make_unique<GameModel>();
        INSTANCE->initialize();
    } else if (store.rootWorld() != INSTANCE->rootWorld.get()) {
        // The tree is shared with the store that holds it, so its address cannot be reused while
        // this instance keeps it: a different root means a different store.
        INSTANCE->initialize();
    }
    return *INSTANCE;
}

void GameModel::initialize() {
    S::ProgressStore& store = Platform::Saves::current().progress();
    rootWorld = createRootWorld();
    store.initializeProgression(rootWorld);
    store.initializeEconomy(GameStoreAssets::getInstance());

    // Null when no character is equipped. It is read before anything is granted, and both branches
    // below decide on this one reading.
    const S::EquippableGood* character = store.equippedGood(GameStoreAssets::CHARACTER_CATEGORY_NAME);

    // Keys are always owned; collecting one in a level equips it.
    for (const auto& key : store.findCategory(GameStoreAssets::LEVEL_EQUIPPABLE_CATEGORY_NAME)->itemIdentifiers()) {
        if (store.balance(key) <= 0) {
            store.give(key, 1);
        }
    }
    // The listeners added below act only at a level's start; these two calls clear what the saves
    // still hold from an earlier run.
    unEquipLevelEquippables(store);
    takeLevelCollectables(store);

    const std::string& pelko = GameStoreAssets::PELKO_CHARACTER_ID;
    if (!store.isGranted(FIRST_RUN_GRANT)) {
        std::vector<std::pair<std::string, int>> gifts;
        std::vector<std::string> equips;
        // Saves from before the grant was recorded hold an equipped character once it was made; a
        // character owned but not equipped was given by a start cut short, and is not given again.
        if (!character) {
            if (store.balance(pelko) == 0) {
                gifts.emplace_back(pelko, 1);
            }
            gifts.emplace_back(GameStoreAssets::REVIVE_ID, GameStoreAssets::REVIVE_INITIAL_AMOUNT);
            equips.push_back(pelko);
        }
        // Called even with both lists empty, as for saves that already have a character equipped:
        // that records the grant, so later starts take the other branch. A store that owns the
        // character unequipped gets only the revives, and has the character equipped.
        store.grantOnce(FIRST_RUN_GRANT, gifts, equips);
    } else if (!character) {
        // Granted already: the game still needs a character, so an owned one is equipped.
        for (const auto& id : store.findCategory(GameStoreAssets::CHARACTER_CATEGORY_NAME)->itemIdentifiers()) {
            // The first owned one in category order wins; if none is owned, nothing is equipped.
            if (store.balance(id) > 0) {
                store.equip(id);
                break;
            }
        }
    }

    // Held by the model, which lives as long as the store it resets (a new store makes a new model);
    // the handlers run on the store whose event raised them.
    storeListeners_ += store.levelStarted.add([&store](S::Level&) { unEquipLevelEquippables(store); });
    storeListeners_ += store.levelStarted.add([&store](S::Level&) { takeLevelCollectables(store); });
}

// Makes World_0 with Level_0_0 to Level_0_9. The three scores made first are templates: each level
// gets clones under its own identifiers.
std::shared_ptr<S::World> GameModel::createRootWorld() {
    auto root = std::make_shared<S::World>(ROOT_WORLD_ID);
    const S::Score coinScore(LEVEL_COIN_SCORE_ID_PATTERN, LEVEL_COIN_SCORE_NAME, true,
                             GameStoreAssets::COIN_CURRENCY_ID);
    const S::Score magicCubeScore(LEVEL_MAGIC_CUBE_SCORE_ID_PATTERN, LEVEL_MAGIC_CUBE_SCORE_NAME, true,
                                  GameStoreAssets::MAGIC_CUBE_CURRENCY_ID);
    const S::Score parScore(LEVEL_PAR_SCORE_ID_PATTERN, LEVEL_PAR_SCORE_NAME, true);
    for (int w = 0; w < WORLD_COUNT; ++w) {
        auto& world = root->addWorld(std::make_unique<S::World>(createWorldID(w)));
        for (int l = 0; l < DEFAULT_LEVEL_COUNT; ++l) {
            auto& level = world.addWorld(std::make_unique<S::Level>(createLevelID(w, l)));
            level.addScore(coinScore.clone(createLevelCoinScoreID(w, l)));
            level.addScore(magicCubeScore.clone(createLevelMagicCubeScoreID(w, l)));
            level.addScore(parScore.clone(createLevelParScoreID(w, l)));
            // The first level of a world has no gate. Each later one waits for its predecessor:
            // Level_0_1 holds the gate Level_0_1_gate_ID, which names Level_0_0.
            if (l > 0) {
                level.setGate(
                    std::make_unique<S::WorldCompletionGate>(createLevelGateID(w, l), createLevelID(w, l - 1)));
            }
        }
    }
    return root;
}

void GameModel::unEquipLevelEquippables() {
    unEquipLevelEquippables(Platform::Saves::current().progress());
}

void GameModel::takeLevelCollectables() {
    takeLevelCollectables(Platform::Saves::current().progress());
}

// Keys stay owned and only their equipped state goes, so a key collected in one level does not
// carry over into the next.
void GameModel::unEquipLevelEquippables(S::ProgressStore& store) {
    for (const auto& id : store.findCategory(GameStoreAssets::LEVEL_EQUIPPABLE_CATEGORY_NAME)->itemIdentifiers()) {
        if (store.isEquipped(id)) {
            store.unequip(id);
        }
    }
}

void GameModel::takeLevelCollectables(S::ProgressStore& store) {
    for (const auto& id : store.findCategory(GameStoreAssets::LEVEL_COLLECTABLE_CATEGORY_NAME)->itemIdentifiers()) {
        // The whole balance is taken, so 3 left over become 0; an empty balance is skipped, so
        // take() is not called with an amount of 0.
        const int balance = store.balance(id);
        if (balance > 0) {
            store.take(id, balance);
        }
    }
}

std::string GameModel::createWorldID(int worldIndex) {
    return "World_" + std::to_string(worldIndex);
}

// Level_0_3 for world 0, level 3. The parsers below cut at the first and last underscores, so the
// indices must stay the second and third parts.
std::string GameModel::createLevelID(int worldIndex, int levelIndex) {
    return "Level_" + std::to_string(worldIndex) + "_" + std::to_string(levelIndex);
}

std::string GameModel::createLevelGateID(int worldIndex, int levelIndex) {
    return createLevelID(worldIndex, levelIndex) + "_gate_ID";
}

std::string GameModel::createLevelCoinScoreID(int worldIndex, int levelIndex) {
    return createLevelID(worldIndex, levelIndex) + "_" + LEVEL_COIN_SCORE_ID_PATTERN;
}

std::string GameModel::createLevelMagicCubeScoreID(int worldIndex, int levelIndex) {
    return createLevelID(worldIndex, levelIndex) + "_" + LEVEL_MAGIC_CUBE_SCORE_ID_PATTERN;
}

std::string GameModel::createLevelParScoreID(int worldIndex, int levelIndex) {
    return createLevelID(worldIndex, levelIndex) + "_" + LEVEL_PAR_SCORE_ID_PATTERN;
}

// A level without a par score and one whose par score has no record both count as not completed in
// par.
bool GameModel::wasCompletedInPar(const S::World& level) {
    const S::Score* par = findScoreByPattern(level, LEVEL_PAR_SCORE_ID_PATTERN);
    return par && par->recordScore().value_or(0) >= 1;
}

namespace {

// Decimal digits, a minus sign allowed, nothing else.
int parseIndex(std::string_view text, const std::string& identifier) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end is checked too: "12" gives
    // 12, while "12a", "+3", " 3" and a number too large for int are refused.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Varnel::Tools::CommonTools::throwException<Platform::FormatException>(
            "GameModel", fmt::format("\"{0}\" in \"{1}\" is not an index.", text, identifier));
    }
    return value;
}

// Where no "_" is found the whole text is taken, which then fails to parse.
std::size_t afterFirstUnderscore(const std::string& id) {
    const auto at = id.find('_');
    return at == std::string::npos ? 0 : at + 1;
}
std::size_t afterLastUnderscore(const std::string& id) {
    const auto at = id.rfind('_');
    return at == std::string::npos ? 0 : at + 1;
}

} // namespace

int GameModel::getLevelIndexFromLevelID(const std::string& levelID) {
    return parseIndex(std::string_view(levelID).substr(afterLastUnderscore(levelID)), levelID);
}

int GameModel::getWorldIndexFromLevelID(const std::string& levelID) {
    const std::size_t begin = afterFirstUnderscore(levelID);
    const std::size_t last = levelID.rfind('_');
    // In "Level_0_7" the index runs from position 6 up to 7, giving "0". With a single underscore,
    // as in "World_0", the last one lies before begin; the range is then made empty so that the
    // length cannot wrap round, and parsing fails.
    const std::size_t end = last == std::string::npos || last < begin ? begin : last;
    return parseIndex(std::string_view(levelID).substr(begin, end - begin), levelID);
}

// Takes everything after the first underscore, so a level identifier is refused: "Level_0_7"
// leaves "0_7".
int GameModel::getWorldIndexFromWorldID(const std::string& worldID) {
    return parseIndex(std::string_view(worldID).substr(afterFirstUnderscore(worldID)), worldID);
}

std::string GameModel::getNextDefaultLevelID(int worldIndex, int levelIndex) {
    if (levelIndex + 1 < DEFAULT_LEVEL_COUNT) {
        return createLevelID(worldIndex, levelIndex + 1);
    }
    // With one world of ten levels, (0, 3) gives Level_0_4 above and (0, 9) comes back to
    // Level_0_0 here.
    return createLevelID(worldIndex + 1 < WORLD_COUNT ? worldIndex + 1 : 0, 0);
}

std::string GameModel::describeLockedLevel(const S::World& level) {
    if (level.canStart()) {
        return {};
    }
    const auto shown = [](const std::string& levelID) {
        return "Level " + std::to_string(getLevelIndexFromLevelID(levelID) + 1);
    };
    // The gate is used unchecked: a level that cannot start must have one, and both identifiers
    // must end in an index or the parser throws.
    return fmt::format("{0} is locked: complete {1} first", shown(level.identifier()),
                       shown(level.gate()->worldIdentifier()));
}

S::Score* GameModel::findScoreByPattern(const S::World& level, std::string_view pattern) {
    // Empty text is found in every string, so without this check the first score would be
    // returned.
    if (pattern.empty()) {
        return nullptr;
    }
    for (const auto& score : level.scores()) {
        if (score->identifier().find(pattern) != std::string::npos) {
            return score.get();
        }
    }
    return nullptr;
}

} // namespace Tessaro
