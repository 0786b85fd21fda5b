#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::Game::EventModule {

// Raises when the game controller reports a new current level that the provider names, or any with levelIndependent.
// Listens from its creation until it is destroyed.
class LevelChangedEventModule : public Tessaro::EventModule::AbstractEventModule {
public:
    Platform::Ref<Provider::WorldProvider> worldProvider;
    bool levelIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<LevelChangedEventModule>& type);

protected:
    void onCreate() override;

private:
    Platform::Connection listener_;
};

} // namespace Tessaro::Game::EventModule
