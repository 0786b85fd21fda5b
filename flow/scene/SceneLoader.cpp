#include "flow/scene/SceneLoader.h"

#include "platform/Engine.h"

namespace Tessaro {

void SceneLoader::loadScene() {
    loadScene(true);
}

void SceneLoader::loadScene(bool reload) {
    Platform::SceneManager& scenes = Platform::engine().scenes();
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
