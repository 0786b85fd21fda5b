/*
 * Asks the condition module at each refresh and raises exactly one of the two events, even when
 * the answer is the same as last time; a missing module is an error.
 */
#include "ui/presenter/ConditionPresenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void ConditionPresenter::describe(Platform::Serialization::TypeBuilder<ConditionPresenter>& type) {
    type.field("onConditionMet", &ConditionPresenter::onConditionMet)
        .field("onConditionNotMet", &ConditionPresenter::onConditionNotMet)
        .field("conditionModule", &ConditionPresenter::conditionModule);
}

void ConditionPresenter::updatePresenting() {
    (conditionModule.require().isConditionFulfilled() ? getOnConditionMet() : getOnConditionNotMet()).invoke();
}

} // namespace Tessaro::UI::Presenter
