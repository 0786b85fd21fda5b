/*
 * Loads the named scene directly or in the background, as async says. The form without an argument
 * always reloads; the other can first look for the name among the loaded scenes and leave things
 * alone.
 */
#include "flow/scene/SceneLoader.h"

#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

// Both forms of loadScene under one name: a listener with an argument reaches the bool one.
void SceneLoader::describe(Platform::Serialization::TypeBuilder<SceneLoader>& type) {
    // The casts pick one overload each; the bare name would be ambiguous.
    type.field("sceneName", &SceneLoader::sceneName)
        .field("async", &SceneLoader::async)
        .operation("loadScene", static_cast<void (SceneLoader::*)()>(&SceneLoader::loadScene))
        .operation("loadScene", static_cast<void (SceneLoader::*)(bool)>(&SceneLoader::loadScene));
}

void SceneLoader::loadScene() {
    loadScene(true);
}

void SceneLoader::loadScene(bool reload) {
    Platform::SceneManager& scenes = Platform::engine().scenes();
    // Only reload == false searches, so a restart of the scene already running gets past this
    // check.
    if (!reload) {
        for (Platform::Scene* loaded : scenes.loadedScenes()) {
            if (loaded->name() == sceneName) {
                return;
            }
        }
    }
    if (async) {
        scenes.loadSceneInBackground(sceneName);
    } else {
        scenes.loadScene(sceneName);
    }
}

} // namespace Tessaro
