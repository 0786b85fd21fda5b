#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro {

// Loads a scene by name in place of the current one, for buttons and triggers.
class SceneLoader : public BehaviourBase {
public:
    std::string sceneName;
    // In the background: the call returns at once and the scene replaces the current one when ready.
    bool async = true;

    static void describe(Platform::Serialization::TypeBuilder<SceneLoader>& type);

    void loadScene();
    // Without reload, a scene of that name that is already loaded stays as it is.
    void loadScene(bool reload);
};

} // namespace Tessaro
