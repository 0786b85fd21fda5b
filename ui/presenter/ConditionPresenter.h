/*
 * Declares a presenter that draws nothing itself: it turns a yes-or-no answer into one of two
 * scene events, whose listeners change the screen.
 */
#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "scripting/condition/AbstractConditionModule.h"
#include "ui/presenter/Presenter.h"

#include <memory>

namespace Tessaro::UI::Presenter {

// Raises onConditionMet or onConditionNotMet by what a condition module answers now.
class ConditionPresenter : public Presenter {
public:
    // May be null until first use, so code should raise or subscribe through getOnConditionMet and
    // its counterpart rather than through the pointers.
    std::unique_ptr<Platform::SceneEvent<>> onConditionMet;
    std::unique_ptr<Platform::SceneEvent<>> onConditionNotMet;
    Platform::Ref<Condition::AbstractConditionModuleBase> conditionModule;

    static void describe(Platform::Serialization::TypeBuilder<ConditionPresenter>& type);

    Platform::SceneEvent<>& getOnConditionMet() { return Platform::createdOnFirstUse(onConditionMet); }
    Platform::SceneEvent<>& getOnConditionNotMet() { return Platform::createdOnFirstUse(onConditionNotMet); }

    void updatePresenting() override;
};

} // namespace Tessaro::UI::Presenter
