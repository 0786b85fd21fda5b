/*
 * Picks one number out of the provider's score and passes it to updateScorePresenting, which
 * derived classes implement to show it.
 */
#include "ui/presenter/ScorePresenter.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::UI::Presenter {

void ScorePresenter::describe(Platform::Serialization::TypeBuilder<ScorePresenter>& type) {
    type.abstractType()
        .field("scoreProvider", &ScorePresenter::scoreProvider)
        .field("record", &ScorePresenter::record)
        .field("latest", &ScorePresenter::latest)
        .field("temp", &ScorePresenter::temp);
}

void ScorePresenter::updatePresenting() {
    const Platform::Store::Score* score = scoreProvider.require().getScore();
    if (!score) {
        return;
    }
    // Order matters because latest starts out true: setting record is enough to win over it, while
    // temp is reached only once latest is cleared too.
    if (record) {
        updateScorePresenting(score->recordScore().value_or(score->startValue()));
    } else if (latest) {
        updateScorePresenting(score->latestScore().value_or(score->startValue()));
    } else if (temp) {
        updateScorePresenting(score->tempScore());
    }
}

} // namespace Tessaro::UI::Presenter
