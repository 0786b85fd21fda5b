#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace Tessaro::Game::Player {

// Puts a copy of a template into the level, once at start when asked to.
class Spawner : public BehaviourBase {
public:
    bool spawnOnStart = false;
    virtual void spawn() = 0;

protected:
    void onStart() override {
        if (spawnOnStart) {
            spawn();
        }
    }
};

// Copies the template of the equipped character at its own place. Templates are resources paths
// whose last part is the character good's name ("Characters/Pelko" for "Pelko").
class PlayerSpawner : public Spawner {
public:
    std::vector<std::string> characterTemplates;
    std::vector<std::string>& getCharacterTemplates() { return characterTemplates; }
    void spawn() override;
};

// Copies any template at a spawn point, optionally under a parent.
class TemplateSpawner : public Spawner {
public:
    std::string templateObject; // resources path
    Platform::Ref<Platform::Transform> parent;
    Platform::Ref<Platform::Transform> spawnPosition;
    Platform::Ref<Platform::SceneObject> spawned;

    Platform::SceneObject* getSpawned() const { return spawned.get(); }
    void spawn() override;
};

// Kills the player when scene events tell it to.
class PlayerKiller : public BehaviourBase {
public:
    void killPlayer();
};

} // namespace Tessaro::Game::Player
