#include "player/TemplateSpawner.h"

#include "platform/Engine.h"

namespace Tessaro::Game::Player {

void TemplateSpawner::spawn() {
    Platform::SceneObject& copy = Platform::engine().resources().instantiate(templateObject, sceneObject().scene());
    copy.transform().setPosition(spawnPosition.require().position());
    if (Platform::Transform* under = parent.get()) {
        copy.setParent(&under->sceneObject(), true);
    }
    spawned = Platform::Ref<Platform::SceneObject>(copy);
}

} // namespace Tessaro::Game::Player
