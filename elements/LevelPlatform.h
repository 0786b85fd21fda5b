#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace Tessaro::Game {

// A platform of the world map: clicking it loads its level, unless the level is locked, when the
// map says why instead. Needs a global click handler on the same object.
class LevelPlatform : public BehaviourBase {
public:
    // How long the reason a level is locked stays on screen, in seconds of game time.
    static constexpr float LOCKED_MESSAGE_SECONDS = 3.0f;

    std::string levelID; // the level scene to load
    // The map's line for "Level 2 is locked: complete Level 1 first"; optional, the log has it too.
    Platform::Ref<Platform::Text> lockedMessage;

    static void describe(Platform::Serialization::TypeBuilder<LevelPlatform>& type);

    const std::string& getLevelID() const { return levelID; }
    // This platform asked for its level and the scene has not changed yet.
    bool isLoading() const { return load_ && !load_->isDone(); }

protected:
    void onCreate() override;
    // Loads the level when the click's ray meets this platform first.
    void onClick();

private:
    // One load per click sequence: further clicks on any platform wait until the scene changes.
    void enterLevel();
    void showLocked(const std::string& why);

    Platform::Connection clickListener_;
    std::optional<Platform::SceneLoad> load_;
    Platform::RoutineHandle hideMessage_;
};

} // namespace Tessaro::Game
