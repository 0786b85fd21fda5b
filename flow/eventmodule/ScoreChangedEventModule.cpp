/*
 * Connects up to three score events of the progress store to one handler, which raises if the
 * changed score is the wanted one. The flags choose the events once, at creation; the score to
 * compare with is looked up on each event.
 */
#include "flow/eventmodule/ScoreChangedEventModule.h"

#include "flow/eventmodule/GuardedListener.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/store/Saves.h"

namespace Tessaro::EventModule {

namespace S = Platform::Store;

void ScoreChangedEventModule::describe(Platform::Serialization::TypeBuilder<ScoreChangedEventModule>& type) {
    type.field("scoreProvider", &ScoreChangedEventModule::scoreProvider)
        .field("temp", &ScoreChangedEventModule::temp)
        .field("latest", &ScoreChangedEventModule::latest)
        .field("record", &ScoreChangedEventModule::record)
        .field("scoreIndependent", &ScoreChangedEventModule::scoreIndependent);
}

void ScoreChangedEventModule::onCreate() {
    // The listeners stay on the store that is current at this moment.
    S::ProgressStore& store = Platform::Saves::current().progress();
    const std::pair<bool, Platform::Event<S::Score&>*> events[] = {
        {temp, &store.tempScoreChanged}, {latest, &store.latestScoreChanged}, {record, &store.recordScoreChanged}};
    // With none of the flags set nothing is connected and the module never raises. With several
    // set, each event raises on its own.
    for (const auto& [wanted, event] : events) {
        if (wanted) {
            listeners_ +=
                addGuardedListener(*event, *this, "scoreChanged", [this](S::Score& score) { onScoreChanged(score); });
        }
    }
}

void ScoreChangedEventModule::onScoreChanged(const S::Score& score) {
    // Returning here keeps scoreProvider optional for modules that accept any score.
    if (scoreIndependent) {
        raise();
        return;
    }
    const S::Score* provided = scoreProvider.require().getScore();
    // Scores are matched by identifier, not by address; a provider that finds no score matches
    // nothing.
    if (provided && provided->identifier() == score.identifier()) {
        raise();
    }
}

} // namespace Tessaro::EventModule
