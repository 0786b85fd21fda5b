/*
 * Instantiates the template into this object's own scene, sets its position from the spawn point,
 * parents it if a parent is set, and keeps a reference to it.
 */
#include "player/TemplateSpawner.h"

#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game::Player {

void TemplateSpawner::describe(Platform::Serialization::TypeBuilder<TemplateSpawner>& type) {
    type.field("templateObject", &TemplateSpawner::templateObject)
        .field("parent", &TemplateSpawner::parent)
        .field("spawnPosition", &TemplateSpawner::spawnPosition)
        .operation("spawn", &TemplateSpawner::spawn);
}

void TemplateSpawner::spawn() {
    Platform::SceneObject& copy = Platform::engine().resources().instantiate(templateObject, sceneObject().scene());
    copy.transform().setPosition(spawnPosition.require().position());
    if (Platform::Transform* under = parent.get()) {
        copy.setParent(&under->sceneObject(), true);
    }
    // A later spawn replaces this reference; earlier copies are not removed here, but getSpawned
    // no longer returns them.
    spawned = Platform::Ref<Platform::SceneObject>(copy);
}

} // namespace Tessaro::Game::Player
