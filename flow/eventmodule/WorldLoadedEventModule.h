#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::Game::EventModule {

// Raises when the game controller reports the load of a world scene that the provider names, or any with
// worldIndependent. Listens from its creation until it is destroyed.
class WorldLoadedEventModule : public Tessaro::EventModule::AbstractEventModule {
public:
    Platform::Ref<Provider::WorldProvider> worldProvider;
    bool worldIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<WorldLoadedEventModule>& type);

protected:
    void onCreate() override;

private:
    Platform::Connection listener_;
};

} // namespace Tessaro::Game::EventModule
