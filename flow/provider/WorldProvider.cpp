/*
 * Resolves a world or level from the controller or the store, and compares it with one that an
 * event reports. The source is chosen on each call, so the same provider can name a different
 * world as the game moves on.
 */
#include "flow/provider/WorldProvider.h"

#include "flow/GameController.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::Provider {

void WorldProvider::describe(Platform::Serialization::TypeBuilder<WorldProvider>& type) {
    type.field("worldID", &WorldProvider::worldID)
        .field("currentLevel", &WorldProvider::currentLevel)
        .field("nextLevel", &WorldProvider::nextLevel)
        .field("currentWorld", &WorldProvider::currentWorld);
}

Platform::Store::World* WorldProvider::getWorld() {
    Platform::Store::World* world = nullptr;
    // The first set flag decides alone: with currentLevel and nextLevel both set, a missing
    // current level gives nullptr and the next level is not tried. currentLevel starts out true,
    // so it must be cleared before the other fields count.
    if (currentLevel) {
        world = Game::GameController::getInstance().getCurrentLevel();
        if (!world) {
            Platform::Log::debug("Current Level can't be found.");
        }
    } else if (nextLevel) {
        world = Game::GameController::getInstance().getNextDefaultLevel();
        if (!world) {
            Platform::Log::debug("Next Level can't be found");
        }
    } else if (currentWorld) {
        world = Game::GameController::getInstance().getCurrentWorld();
        if (!world) {
            Platform::Log::debug("Current World can't be found");
        }
    } else {
        world = Platform::Saves::current().progress().findWorld(worldID);
        if (!world) {
            Platform::Log::debug("World with ID: {}  can't be found.", worldID);
        }
    }
    return world;
}

bool WorldProvider::names(const Platform::Store::World* world) {
    if (!world) {
        return false;
    }
    const Platform::Store::World* provided = getWorld();
    // Identifiers decide, so two objects with the same identifier count as the same world.
    return provided && provided->identifier() == world->identifier();
}

} // namespace Tessaro::Provider
