/*
 * Buys one revive through the store and reports the outcome in a message that clears itself. Each
 * way out of the purchase goes through say, except when there is no save, which returns false
 * silently.
 */
#include "ui/menu/ReviveShop.h"

#include "flow/GameStoreAssets.h"
#include "library/engine/EngineTools.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/InsufficientFundsException.h"
#include "platform/store/Saves.h"

namespace Tessaro::UI {

void ReviveShop::describe(Platform::Serialization::TypeBuilder<ReviveShop>& type) {
    type.field("message", &ReviveShop::message).operation("buyRevive", &ReviveShop::buyRevive);
}

bool ReviveShop::buyRevive() {
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    if (!saves) {
        return false;
    }
    auto& store = saves->progress();
    try {
        store.buy(GameStoreAssets::REVIVE_ID, "shop");
    } catch (const Platform::Store::InsufficientFundsException&) {
        say("Not enough coins: a revive costs " + store.priceText(GameStoreAssets::REVIVE_ID));
        return false;
    } catch (const Platform::Exception& error) {
        // A save that failed: the purchase is not made, and the player is told so in plain words.
        Platform::Log::warn("The revive could not be bought: {}", error.what());
        say("The revive could not be bought");
        return false;
    }
    say("Bought a revive");
    return true;
}

// The result of the purchase does not depend on the message: without a text this does nothing.
void ReviveShop::say(const std::string& text) {
    Platform::Text* shown = message.get();
    if (!shown) {
        return;
    }
    shown->setText(text);
    // The earlier timer has to go, because the text comparison can't tell two equal messages
    // apart. With purchases at 0 s and 2 s, the first timer would clear the second "Bought a
    // revive" at 3 s instead of 5 s.
    hideMessage_.stop();
    hideMessage_ = Varnel::Engine::EngineTools::executeAfter(
        *this,
        [kept = Platform::Ref<Platform::Text>(shown), text] {
            // Clears only its own message, so a text that something else has put there meanwhile
            // stays.
            if (Platform::Text* alive = kept.get(); alive && alive->getText() == text) {
                alive->setText("");
            }
        },
        MESSAGE_SECONDS);
}

} // namespace Tessaro::UI
