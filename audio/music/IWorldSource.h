#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"
#include "platform/store/World.h"

namespace Tessaro::Audio::Music {

// What the world and level music providers ask for the world or level a track belongs to: the
// flow's world provider answers it (current level, next level, current world or a fixed one).
class IWorldSource : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<IWorldSource>& type);

    // nullptr when there is none.
    virtual Platform::Store::World* getWorld() = 0;

    // Whether this source names the given world or level (both are worlds of the store); never for none.
    bool names(const Platform::Store::World* world) {
        if (!world) {
            return false;
        }
        const Platform::Store::World* provided = getWorld();
        return provided && provided->identifier() == world->identifier();
    }
};

} // namespace Tessaro::Audio::Music
