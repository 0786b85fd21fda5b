/*
 * Tells the type registry which presenter and UI behaviour types exist and how they inherit, one
 * call per type with its direct base as the second argument. Calls run from the root of the
 * presenter hierarchy downwards, so a presenter base is registered ahead of the types that name
 * it. Steps that are abstract, such as ScorePresenter, are listed too, because the concrete types
 * below them name them as their base.
 */
#include "ui/presenter/PresenterRegistration.h"

#include "ui/GameSettingSetter.h"
#include "ui/presenter/ConditionPresenter.h"
#include "ui/presenter/LevelStatePresenter.h"
#include "ui/presenter/SliderGameSettingPresenter.h"
#include "ui/presenter/TextBalancePresenter.h"
#include "ui/presenter/TextPurchasableItemPresenter.h"
#include "ui/presenter/TextScorePresenter.h"
#include "ui/presenter/TimedProgressBar.h"
#include "ui/presenter/ToggleGameSettingPresenter.h"
#include "ui/presenter/WorldCanStartPresenter.h"

namespace Tessaro {

void registerPresenterTypes(Platform::Serialization::TypeRegistry& registry) {
    using namespace UI::Presenter;
    registry.component<Presenter, BehaviourBase>();
    registry.component<BalancePresenter, Presenter>();
    registry.component<TextBalancePresenter, BalancePresenter>();
    registry.component<ScorePresenter, Presenter>();
    registry.component<TextScorePresenter, ScorePresenter>();
    registry.component<LevelStatePresenter, Presenter>();
    registry.component<WorldCanStartPresenter, Presenter>();
    registry.component<ConditionPresenter, Presenter>();
    registry.component<GameSettingPresenter, Presenter>();
    registry.component<SliderGameSettingPresenter, GameSettingPresenter>();
    registry.component<ToggleGameSettingPresenter, GameSettingPresenter>();
    registry.component<PurchasableItemPresenter, Presenter>();
    registry.component<TextPurchasableItemPresenter, PurchasableItemPresenter>();

    // These two hang directly under BehaviourBase, outside the Presenter branch.
    registry.component<UI::TimedProgressBar, BehaviourBase>();
    registry.component<UI::GameSettingSetter, BehaviourBase>();
}

} // namespace Tessaro
