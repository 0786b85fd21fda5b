/*
 * Resolves scoreID to a score of the current progress store. The lookup runs on each call and
 * nothing is cached, so callers must be ready for nullptr each time.
 */
#include "flow/provider/ScoreProvider.h"

#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::Provider {

void ScoreProvider::describe(Platform::Serialization::TypeBuilder<ScoreProvider>& type) {
    type.field("scoreID", &ScoreProvider::scoreID);
}

Platform::Store::Score* ScoreProvider::getScore() {
    Platform::Store::Score* score = Platform::Saves::current().progress().findScore(scoreID);
    if (!score) {
        Platform::Log::debug("Score with ID: {} can't be found.", scoreID);
    }
    return score;
}

} // namespace Tessaro::Provider
