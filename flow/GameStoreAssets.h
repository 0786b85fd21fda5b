/*
 * Declares the catalogue as a class whose content is entirely static: constants for the texts and
 * prices, and shared pointers to the objects made from them. Game code can use a constant or an
 * object directly, while a holder of the ICatalogue interface gets the same objects through the
 * virtual getters of the single INSTANCE. The constants are the common source for both ways, so
 * changing an identifier here changes it for the goods, the prices and the category lists built
 * from it.
 */
#pragma once

#include "platform/store/Category.h"
#include "platform/store/Currency.h"
#include "platform/store/EquippableGood.h"
#include "platform/store/Good.h"
#include "platform/store/ICatalogue.h"
#include "platform/store/SingleUseGood.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessaro {

// The game's catalogue: two currencies earned in play, five goods bought with coins, and the
// categories the game looks goods up by. Handed to the store once at start-up.
class GameStoreAssets : public Platform::Store::ICatalogue {
public:
    // Returned by GetVersion(). It is a plain constant, so editing a good, a price or a category
    // does not change it by itself.
    static constexpr int VERSION = 6;

    // Identifiers tie the catalogue together, as prices and category lists name items by these
    // texts. Each item therefore needs a text that no other item uses.
    static inline const std::string COIN_CURRENCY_ID = "coins_currency_id";
    static inline const std::string COIN_CURRENCY_NAME = "Coins";
    static inline const std::string COIN_CURRENCY_DESCRIPTION = "Coin Currency";
    static inline const std::string MAGIC_CUBE_CURRENCY_ID = "magic_cube_currency_id";
    static inline const std::string MAGIC_CUBE_CURRENCY_NAME = "Magic Cubes";
    static inline const std::string MAGIC_CUBE_CURRENCY_DESCRIPTION = "Magic Cubes Currency";

    static inline const std::string REVIVE_ID = "revive_id";
    static inline const std::string REVIVE_NAME = "Revive";
    static inline const std::string REVIVE_DESCRIPTION = "Revives your Character.";
    static constexpr int REVIVE_COIN_PRICE = 5;
    // Not passed to the REVIVE object, which takes only the price above.
    static constexpr int REVIVE_INITIAL_AMOUNT = 5;

    static inline const std::string PELKO_CHARACTER_ID = "pelko_character_id";
    static inline const std::string PELKO_CHARACTER_NAME = "Pelko";
    static inline const std::string PELKO_CHARACTER_DESCRIPTION = "Pelko the brave";
    // Repeats the text of COIN_CURRENCY_ID instead of referring to it. The two must stay equal for
    // Pelko to be priced in coins.
    static inline const std::string PELKO_CHARACTER_CURRENCY_ID = "coins_currency_id";
    // Counted in the currency named just above, so Pelko costs 1 coin.
    static constexpr int PELKO_CHARACTER_PRICE = 1;

    static inline const std::string BLUE_KEY_LEVEL_EQUIPPABLE_ID = "blue_key_id";
    static inline const std::string BLUE_KEY_LEVEL_EQUIPPABLE_NAME = "Blue Key";
    static inline const std::string BLUE_KEY_LEVEL_EQUIPPABLE_DESCRIPTION = "Blue Key";
    static inline const std::string RED_KEY_LEVEL_EQUIPPABLE_ID = "red_key_id";
    static inline const std::string RED_KEY_LEVEL_EQUIPPABLE_NAME = "Red Key";
    static inline const std::string RED_KEY_LEVEL_EQUIPPABLE_DESCRIPTION = "Red Key";

    static inline const std::string CANNON_AMMUNITION_ID = "cannon_ammunition_id";
    static inline const std::string CANNON_AMMUNITION_NAME = "Cannon Ammunition";
    static inline const std::string CANNON_AMMUNITION_DESCRIPTION = "Cannon Ammunition";

    static inline const std::string GENERAL_CATEGORY_NAME = "General";
    static inline const std::string CHARACTER_CATEGORY_NAME = "Character";
    static inline const std::string LEVEL_EQUIPPABLE_CATEGORY_NAME = "Level Equipable";
    static inline const std::string LEVEL_COLLECTABLE_CATEGORY_NAME = "Level Collectable";

    // The catalogue objects, made once when the class is first used.
    static const std::shared_ptr<const Platform::Store::Currency> COIN;
    static const std::shared_ptr<const Platform::Store::Currency> MAGIC_CUBE;
    // Goods keep their concrete types here, so direct users need no cast; GetGoods() widens them
    // to Good.
    static const std::shared_ptr<const Platform::Store::EquippableGood> PELKO_CHARACTER;
    static const std::shared_ptr<const Platform::Store::SingleUseGood> REVIVE;
    static const std::shared_ptr<const Platform::Store::EquippableGood> BLUE_KEY;
    static const std::shared_ptr<const Platform::Store::EquippableGood> RED_KEY;
    static const std::shared_ptr<const Platform::Store::SingleUseGood> CANNON_AMMUNITION;
    static const std::shared_ptr<const Platform::Store::Category> GENERAL;
    static const std::shared_ptr<const Platform::Store::Category> CHARACTER;
    static const std::shared_ptr<const Platform::Store::Category> LEVEL_EQUIPPABLE;
    static const std::shared_ptr<const Platform::Store::Category> LEVEL_COLLECTABLES;

    static const GameStoreAssets& getInstance();

    int GetVersion() const override;
    std::vector<std::shared_ptr<const Platform::Store::Currency>> GetCurrencies() const override;
    std::vector<std::shared_ptr<const Platform::Store::Good>> GetGoods() const override;
    std::vector<std::shared_ptr<const Platform::Store::Category>> GetCategories() const override;

private:
    // Private, so outside code cannot construct a catalogue of its own and takes the one from
    // getInstance().
    GameStoreAssets() = default;
    static const GameStoreAssets INSTANCE;
};

} // namespace Tessaro
