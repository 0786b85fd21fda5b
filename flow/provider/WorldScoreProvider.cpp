/*
 * Finds a score inside the world that another provider names. getScore resolves the world and
 * leaves the choice of score to findIn, which takes the world's first score, a partial match or an
 * exact match. A missing world or partial match ends as a logged nullptr, but a missing exact
 * match throws.
 */
#include "flow/provider/WorldScoreProvider.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

#include <fmt/format.h>

namespace Tessaro::Provider {

void WorldScoreProvider::describe(Platform::Serialization::TypeBuilder<WorldScoreProvider>& type) {
    type.field("worldProvider", &WorldScoreProvider::worldProvider)
        .field("isContainment", &WorldScoreProvider::isContainment)
        .field("first", &WorldScoreProvider::first);
}

Platform::Store::Score* WorldScoreProvider::getScore() {
    Platform::Store::World* world = worldProvider.require().getWorld();
    Platform::Store::Score* score = world ? findIn(*world) : nullptr;
    if (!score) {
        Platform::Log::debug("Score with ID: {} can't be found in World: {}.", scoreID,
                             world ? world->identifier() : "null");
    }
    return score;
}

Platform::Store::Score* WorldScoreProvider::findIn(const Platform::Store::World& world) const {
    // first outranks isContainment and leaves scoreID unused in the search.
    if (first) {
        return world.firstScore();
    }
    if (isContainment) {
        for (const auto& score : world.scores()) {
            // The earliest hit in the order of scores() wins: a scoreID of "coin" accepts
            // "coin_total" even if "coin" itself comes later.
            if (score->identifier().find(scoreID) != std::string::npos) {
                return score.get();
            }
        }
        return nullptr;
    }
    Platform::Store::Score* score = world.findScore(scoreID);
    // Throws before getScore can write its debug line.
    if (!score) {
        Varnel::Tools::CommonTools::throwException<Platform::KeyNotFoundException>(
            *this, fmt::format("the world \"{0}\" has no score \"{1}\".", world.identifier(), scoreID));
    }
    return score;
}

} // namespace Tessaro::Provider
