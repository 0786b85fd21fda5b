#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/store/LevelState.h"
#include "ui/presenter/Presenter.h"

#include <memory>

namespace Tessaro::UI::Presenter {

// Raises onLevelState while the provided level is in one of the flagged states (noLevel standing
// for "no level at all"), else onNotLevelState. With paused and running set, say, it shows its
// element exactly while the level is in play.
class LevelStatePresenter : public Presenter {
public:
    std::unique_ptr<Platform::SceneEvent<>> onLevelState;
    std::unique_ptr<Platform::SceneEvent<>> onNotLevelState;
    Platform::Ref<Provider::WorldProvider> worldProvider;
    bool completed = false;
    bool ended = false;
    bool idle = false;
    bool paused = false;
    bool running = false;
    bool noLevel = false;

    static void describe(Platform::Serialization::TypeBuilder<LevelStatePresenter>& type);

    Platform::SceneEvent<>& getOnLevelState() { return Platform::createdOnFirstUse(onLevelState); }
    Platform::SceneEvent<>& getOnNotLevelState() { return Platform::createdOnFirstUse(onNotLevelState); }

    void updatePresenting() override;
    void updateLevelStatePresenting(Platform::Store::LevelState state);
    void updateNoLevelPresenting();

private:
    void present(bool shown);
    // The world the running refresh found, for the debug line about it.
    const Platform::Store::World* presented_ = nullptr;
};

} // namespace Tessaro::UI::Presenter
