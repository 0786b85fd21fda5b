#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <optional>
#include <string>

namespace Tessaro::UI {

// The dialog of an ended level, faded in through the menu controller a moment after the level
// ends (so the finish or the fall is seen first). Completed: this run's coins and magic cubes
// against the records kept before it (a new record is marked) and the balances after the payout.
// Failed: a revive while one is owned ("Revive (2 left)"), else a purchase of one while the coins
// cover it, else neither. Its buttons call the operations here and the game controller.
class LevelEndedDialog : public BehaviourBase {
public:
    Platform::Ref<Platform::SceneObject> completedPart; // shown on completion
    Platform::Ref<Platform::SceneObject> failedPart;    // shown on failure
    Platform::Ref<Platform::Text> title;
    Platform::Ref<Platform::Text> coinsText;
    Platform::Ref<Platform::Text> magicCubesText;
    Platform::Ref<Platform::Text> balancesText;
    Platform::Ref<Platform::SceneObject> reviveButton;
    Platform::Ref<Platform::Text> reviveLabel;
    Platform::Ref<Platform::SceneObject> buyReviveButton;
    Platform::Ref<Platform::SceneObject> noReviveNote;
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

protected:
    void onStart() override;
    void onFrame() override;

private:
    void onLevelFinished(bool completed);
    void showRevives();

    std::optional<double> coinRecordBefore_;
    std::optional<double> magicCubeRecordBefore_;
    bool completed_ = false;
    Platform::Connection finished_;
    Platform::RoutineHandle pending_;
};

} // namespace Tessaro::UI
