#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"
#include "platform/store/World.h"

#include <string>

namespace Tessaro::Provider {

// Names one world or level for modules, presenters and music: the game controller's current level,
// its next level, its current world, or the store's world with a fixed identifier. The first set flag
// decides; with none set, worldID does.
class WorldProvider : public BehaviourBase {
public:
    std::string worldID;
    bool currentLevel = true;
    bool nextLevel = false;
    bool currentWorld = false;

    static void describe(Platform::Serialization::TypeBuilder<WorldProvider>& type);

    // nullptr when there is none (said in the debug log).
    Platform::Store::World* getWorld();
    const std::string& getWorldID() const { return worldID; }

    // Whether the provided world exists and has the identifier of the given world or level; never for
    // none.
    bool names(const Platform::Store::World* world);
};

} // namespace Tessaro::Provider
