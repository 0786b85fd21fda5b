#include "audio/GlobalSoundEffectSource.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace Tessaro {

void GlobalSoundEffectSource::initialize() {
    // The source lives to the end of the run, and its subscription with it.
    sceneLoadedListener_ = Platform::engine().scenes().sceneLoaded.add([](Platform::Scene&, Platform::LoadSceneMode) {
        if (Exists()) {
            if (Platform::AudioSource* source = Instance().AudioSource()) {
                source->stop();
            }
        }
    });
}

Platform::AudioSource* GlobalSoundEffectSource::AudioSource() const {
    Platform::SceneObject* object = SceneObject();
    return object ? object->getComponent<Platform::AudioSource>() : nullptr;
}

} // namespace Tessaro
