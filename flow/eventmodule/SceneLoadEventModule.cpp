/*
 * Compares the name of each scene the engine loads with sceneName and raises on a match, or on a
 * mismatch with inverse. The listener is attached at creation, and the fields are read on each
 * load, so later changes to them take effect.
 */
#include "flow/eventmodule/SceneLoadEventModule.h"

#include "flow/eventmodule/GuardedListener.h"
#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule {

void SceneLoadEventModule::describe(Platform::Serialization::TypeBuilder<SceneLoadEventModule>& type) {
    type.field("sceneName", &SceneLoadEventModule::sceneName)
        .field("isContainment", &SceneLoadEventModule::isContainment)
        .field("inverse", &SceneLoadEventModule::inverse);
}

void SceneLoadEventModule::onCreate() {
    listener_ = addGuardedListener(Platform::engine().scenes().sceneLoaded, *this, "sceneLoaded",
                                   [this](Platform::Scene& scene, Platform::LoadSceneMode) {
                                       const std::string& name = scene.name();
                                       // Both comparisons are case-sensitive. A sceneName of
                                       // "Level" matches "Level_02" by containment but not by
                                       // equality.
                                       const bool matches = isContainment ? name.find(sceneName) != std::string::npos
                                                                          : name == sceneName;
                                       // With inverse set, a matching name gives true != true and
                                       // stays silent.
                                       if (matches != inverse) {
                                           raise();
                                       }
                                   });
}

} // namespace Tessaro::EventModule
