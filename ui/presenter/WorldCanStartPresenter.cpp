/*
 * Asks the provider for its world, works out whether it can start, logs the answer and raises one
 * of two events. The log line needs the identifier but updateWorldCanStartPresenting receives only
 * the flag, so updatePresenting passes it through presentedID_.
 */
#include "ui/presenter/WorldCanStartPresenter.h"

#include "library/tools/NumberText.h"
#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void WorldCanStartPresenter::describe(Platform::Serialization::TypeBuilder<WorldCanStartPresenter>& type) {
    type.field("onCanStart", &WorldCanStartPresenter::onCanStart)
        .field("onCanNotStart", &WorldCanStartPresenter::onCanNotStart)
        .field("worldProvider", &WorldCanStartPresenter::worldProvider)
        .operation("updateWorldCanStartPresenting", &WorldCanStartPresenter::updateWorldCanStartPresenting);
}

void WorldCanStartPresenter::updatePresenting() {
    const Platform::Store::World* world = worldProvider.require().getWorld();
    presentedID_ = world ? world->identifier() : "";
    // The short circuit turns a missing world into false without calling canStart on null.
    updateWorldCanStartPresenting(world && world->canStart());
    // Cleared so that a call made outside a refresh does not log the previous world's identifier.
    presentedID_.clear();
}

void WorldCanStartPresenter::updateWorldCanStartPresenting(bool canStart) {
    Platform::Log::info("{} {}", presentedID_, Varnel::Tools::NumberText::format(canStart));
    (canStart ? getOnCanStart() : getOnCanNotStart()).invoke();
}

} // namespace Tessaro::UI::Presenter
