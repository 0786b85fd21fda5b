/*
 * Builds the store catalogue as constant shared objects during static initialisation and hands
 * them out through the ICatalogue getters. Prices and categories refer to items by identifier text
 * rather than by pointer, so each must carry the exact identifier of its target. Those identifiers
 * are inline variables in the header, which puts their initialisation ahead of the objects built
 * from them here. An item reaches callers of the getters only once it is both defined and listed
 * in the matching getter.
 */
#include "flow/GameStoreAssets.h"

namespace Tessaro {

namespace S = Platform::Store;

namespace {
// The keys and the ammunition are never meant to be bought in a menu; their price only keeps them
// out of reach.
constexpr int KEY_COIN_PRICE = 100;
constexpr int CANNON_AMMUNITION_COIN_PRICE = 100;

// Makes a price in the coin currency, so coins(5) stands for five coins. Pelko does not go through
// it, because that good names its currency with a constant of its own.
S::ItemPurchase coins(int amount) {
    return S::ItemPurchase(GameStoreAssets::COIN_CURRENCY_ID, amount);
}
} // namespace

// Defined in this order, before INSTANCE, so that the catalogue is complete whenever it is used.
const std::shared_ptr<const S::Currency> GameStoreAssets::COIN =
    std::make_shared<S::Currency>(COIN_CURRENCY_ID, COIN_CURRENCY_NAME, COIN_CURRENCY_DESCRIPTION);
const std::shared_ptr<const S::Currency> GameStoreAssets::MAGIC_CUBE =
    std::make_shared<S::Currency>(MAGIC_CUBE_CURRENCY_ID, MAGIC_CUBE_CURRENCY_NAME, MAGIC_CUBE_CURRENCY_DESCRIPTION);

const std::shared_ptr<const S::EquippableGood> GameStoreAssets::PELKO_CHARACTER = std::make_shared<S::EquippableGood>(
    PELKO_CHARACTER_ID, PELKO_CHARACTER_NAME, PELKO_CHARACTER_DESCRIPTION, S::EquippingModel::Category,
    S::ItemPurchase(PELKO_CHARACTER_CURRENCY_ID, PELKO_CHARACTER_PRICE));
const std::shared_ptr<const S::SingleUseGood> GameStoreAssets::REVIVE =
    std::make_shared<S::SingleUseGood>(REVIVE_ID, REVIVE_NAME, REVIVE_DESCRIPTION, coins(REVIVE_COIN_PRICE));
const std::shared_ptr<const S::EquippableGood> GameStoreAssets::BLUE_KEY = std::make_shared<S::EquippableGood>(
    BLUE_KEY_LEVEL_EQUIPPABLE_ID, BLUE_KEY_LEVEL_EQUIPPABLE_NAME, BLUE_KEY_LEVEL_EQUIPPABLE_DESCRIPTION,
    S::EquippingModel::Local, coins(KEY_COIN_PRICE));
const std::shared_ptr<const S::EquippableGood> GameStoreAssets::RED_KEY = std::make_shared<S::EquippableGood>(
    RED_KEY_LEVEL_EQUIPPABLE_ID, RED_KEY_LEVEL_EQUIPPABLE_NAME, RED_KEY_LEVEL_EQUIPPABLE_DESCRIPTION,
    S::EquippingModel::Local, coins(KEY_COIN_PRICE));
const std::shared_ptr<const S::SingleUseGood> GameStoreAssets::CANNON_AMMUNITION = std::make_shared<S::SingleUseGood>(
    CANNON_AMMUNITION_ID, CANNON_AMMUNITION_NAME, CANNON_AMMUNITION_DESCRIPTION, coins(CANNON_AMMUNITION_COIN_PRICE));

// Two currencies stand beside the revive here, so code that walks this category must not take each
// entry for a good.
const std::shared_ptr<const S::Category> GameStoreAssets::GENERAL = std::make_shared<S::Category>(
    GENERAL_CATEGORY_NAME, std::vector<std::string>{REVIVE_ID, COIN_CURRENCY_ID, MAGIC_CUBE_CURRENCY_ID});
const std::shared_ptr<const S::Category> GameStoreAssets::CHARACTER =
    std::make_shared<S::Category>(CHARACTER_CATEGORY_NAME, std::vector<std::string>{PELKO_CHARACTER_ID});
const std::shared_ptr<const S::Category> GameStoreAssets::LEVEL_EQUIPPABLE =
    std::make_shared<S::Category>(LEVEL_EQUIPPABLE_CATEGORY_NAME,
                                  std::vector<std::string>{BLUE_KEY_LEVEL_EQUIPPABLE_ID, RED_KEY_LEVEL_EQUIPPABLE_ID});
const std::shared_ptr<const S::Category> GameStoreAssets::LEVEL_COLLECTABLES =
    std::make_shared<S::Category>(LEVEL_COLLECTABLE_CATEGORY_NAME, std::vector<std::string>{CANNON_AMMUNITION_ID});

const GameStoreAssets GameStoreAssets::INSTANCE;

// The reference is to a static object, so the caller owns nothing and must not delete it.
const GameStoreAssets& GameStoreAssets::getInstance() {
    return INSTANCE;
}

int GameStoreAssets::GetVersion() const {
    return VERSION;
}

std::vector<std::shared_ptr<const S::Currency>> GameStoreAssets::GetCurrencies() const {
    return {COIN, MAGIC_CUBE};
}

// Each pointer converts from its concrete type to Good and shares ownership, so the list holds the
// same objects as the static members, not copies.
std::vector<std::shared_ptr<const S::Good>> GameStoreAssets::GetGoods() const {
    return {PELKO_CHARACTER, REVIVE, BLUE_KEY, RED_KEY, CANNON_AMMUNITION};
}

std::vector<std::shared_ptr<const S::Category>> GameStoreAssets::GetCategories() const {
    return {GENERAL, CHARACTER, LEVEL_EQUIPPABLE, LEVEL_COLLECTABLES};
}

} // namespace Tessaro
