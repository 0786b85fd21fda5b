#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro::Game {

// A platform of the world map: clicking it loads its level. Needs a global click handler on the
// same object.
class LevelPlatform : public BehaviourBase {
public:
    std::string levelID; // the level scene to load

    static void describe(Platform::Serialization::TypeBuilder<LevelPlatform>& type);

    const std::string& getLevelID() const { return levelID; }

protected:
    void onCreate() override;
    // Loads the level when the click's ray meets this platform first.
    void onClick();

private:
    Platform::Connection clickListener_;
};

} // namespace Tessaro::Game
