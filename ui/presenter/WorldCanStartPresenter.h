#pragma once

#include "flow/provider/WorldProvider.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "ui/presenter/Presenter.h"

#include <memory>
#include <string>

namespace Tessaro::UI::Presenter {

// Raises onCanStart when the provided world or level can start (its gate is open, or it has none),
// else onCanNotStart; without a world, onCanNotStart.
class WorldCanStartPresenter : public Presenter {
public:
    std::unique_ptr<Platform::SceneEvent<>> onCanStart;
    std::unique_ptr<Platform::SceneEvent<>> onCanNotStart;
    Platform::Ref<Provider::WorldProvider> worldProvider;

    static void describe(Platform::Serialization::TypeBuilder<WorldCanStartPresenter>& type);

    Platform::SceneEvent<>& getOnCanStart() { return Platform::createdOnFirstUse(onCanStart); }
    Platform::SceneEvent<>& getOnCanNotStart() { return Platform::createdOnFirstUse(onCanNotStart); }

    void updatePresenting() override;
    // Logs the world's identifier and the answer ("Level_0_3 True").
    void updateWorldCanStartPresenting(bool canStart);

private:
    // The identifier of the world the running refresh found, for the log line.
    std::string presentedID_;
};

} // namespace Tessaro::UI::Presenter
