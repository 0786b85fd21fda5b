/*
 * Keeps a level's coin indicators in step with its stored record. The score is looked up again at
 * each refresh, so no copy of the record is held here that could go stale.
 */
#include "elements/CoinLevelPlatform.h"

#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/ProgressStore.h"
#include "platform/store/Saves.h"

#include <algorithm>
#include <cmath>

namespace Tessaro::Game {

void CoinLevelPlatform::describe(Platform::Serialization::TypeBuilder<CoinLevelPlatform>& type) {
    type.field("coins", &CoinLevelPlatform::coins);
}

void CoinLevelPlatform::onCreate() {
    if (Platform::Saves* saves = Platform::Saves::currentOrNull()) {
        // The changed score is ignored: showRecord() finds its own by levelID, so a change to
        // another level's score just repeats the same result.
        listener_ = saves->progress().recordScoreChanged.add(*this, [this](Platform::Store::Score&) { showRecord(); });
    }
}

void CoinLevelPlatform::showRecord() {
    Platform::Saves* saves = Platform::Saves::currentOrNull();
    Platform::Store::Score* score = saves ? saves->progress().findScore(levelID) : nullptr;
    if (!score) {
        if (!warned_) {
            Platform::Log::warn("{}: no score \"{}\" to show", sceneObject().name(), levelID);
            warned_ = true;
        }
        return;
    }
    const double record = score->recordScore().value_or(0.0);
    // Negative records become 0 before the cast, which is undefined for them. A record of 2.9
    // shows coins 0 and 1.
    const auto shown = static_cast<std::size_t>(std::max(0.0, std::trunc(record)));
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (Platform::SceneObject* coin = coins[i].get()) {
            coin->setActive(i < shown);
        }
    }
}

} // namespace Tessaro::Game
