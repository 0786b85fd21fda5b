#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/store/Level.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::Game::EventModule {

// Raises when the game controller finishes the level the provider names (any level with
// levelIndependent): on every finish, or only on completed or only on failed ones. With both
// "only" flags set it raises on every finish. Listens from its creation until it is destroyed.
class LevelFinishedEventModule : public Tessaro::EventModule::AbstractEventModule {
public:
    Platform::Ref<Provider::WorldProvider> worldProvider;
    bool onlyCompleted = false;
    bool onlyNotCompleted = false;
    bool levelIndependent = false;

    static void describe(Platform::Serialization::TypeBuilder<LevelFinishedEventModule>& type);

protected:
    void onCreate() override;

private:
    void onLevelFinished(Platform::Store::Level& level, bool completed);

    Platform::Connection listener_;
};

} // namespace Tessaro::Game::EventModule
