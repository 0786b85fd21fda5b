#pragma once

#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

#include <string>

namespace Tessaro::EventModule {

// Raises when the engine has loaded a scene named sceneName (with isContainment: whose name contains
// it), or with inverse when it has loaded any other scene. A module in the scene being loaded hears
// that load too. Listens from its creation until it is destroyed.
class SceneLoadEventModule : public AbstractEventModule {
public:
    std::string sceneName;
    bool isContainment = false;
    bool inverse = false;

    static void describe(Platform::Serialization::TypeBuilder<SceneLoadEventModule>& type);

protected:
    void onCreate() override;

private:
    Platform::Connection listener_;
};

} // namespace Tessaro::EventModule
