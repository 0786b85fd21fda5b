#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises when the store reports a level ended, started or paused, or a world completed (as the flags
// choose) for the world or level the provider names, or for any with worldIndependent. Listens from
// its creation until it is destroyed.
class WorldStateChangedEventModule : public AbstractEventModule {
public:
    Platform::Ref<Provider::WorldProvider> worldProvider;
    bool ended = false;
    bool started = false;
    bool paused = false;
    bool completed = false;
    bool worldIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<WorldStateChangedEventModule>& type);

protected:
    void onCreate() override;

private:
    void onWorldStateChanged(const Platform::Store::World& world);

    Platform::Connections listeners_;
};

} // namespace Tessaro::EventModule
