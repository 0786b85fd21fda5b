#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace Tessaro::UI {

// The dialog of an ended level, faded in through the menu controller a moment after the level
// ends (so the finish or the fall is seen first). On completion it writes this run's coins and
// magic cubes against the records kept before it, marking a new record, and the moves used against
// the level's par (a failed level shows no moves: nothing was achieved to measure): the rest of the dialog
// (its completed or failed half, the balances, revive or buy) is shown by presenters refreshed
// when it fades in. Its buttons call the operations here and the game controller.
class LevelEndedDialog : public BehaviourBase {
public:
    Platform::Ref<Platform::Text> coinsText;
    Platform::Ref<Platform::Text> magicCubesText;
    Platform::Ref<Platform::Text> movesText;
    float completedDelay = 1.0f; // seconds of game time after the end
    float failedDelay = 0.8f;
    std::string mapScene = "World_0";

    static void describe(Platform::Serialization::TypeBuilder<LevelEndedDialog>& type);

    // The next level; after the last one, or one whose scene is not made yet, the map.
    void nextLevel();
    // Revives the player (one revive is used) and closes the dialog.
    void revive();
    // Fills the texts and fades the dialog in now.
    void show();

    static std::string recordLine(const std::string& what, double run, std::optional<double> recordBefore);
    // "Moves 7 / par 6", and "In par!" after it when met; a level without a par shows the moves alone.
    static std::string movesLine(int moves, int par);

protected:
    void onStart() override;

private:
    void onLevelFinished(bool completed);
    // A level that runs again, however it was revived, is played without the dialog over it.
    void onLevelStarted();

    std::optional<double> coinRecordBefore_;
    std::optional<double> magicCubeRecordBefore_;
    bool completed_ = false;
    Platform::Connection finished_;
    Platform::Connection started_;
    Platform::RoutineHandle pending_;
};

} // namespace Tessaro::UI
