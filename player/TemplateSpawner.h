#pragma once

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/serialization/Describe.h"
#include "player/Spawner.h"

#include <string>

namespace Tessaro::Game::Player {

// Copies any template at a spawn point, optionally under a parent.
class TemplateSpawner : public Spawner {
public:
    std::string templateObject; // resources path
    Platform::Ref<Platform::Transform> parent;
    Platform::Ref<Platform::Transform> spawnPosition;
    Platform::Ref<Platform::SceneObject> spawned;

    static void describe(Platform::Serialization::TypeBuilder<TemplateSpawner>& type);

    Platform::SceneObject* getSpawned() const { return spawned.get(); }
    void spawn() override;
};

} // namespace Tessaro::Game::Player
