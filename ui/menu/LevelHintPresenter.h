#pragma once

#include "flow/HintService.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

#include <string>

namespace Tessaro::UI {

// The level's hint button. While the character stands ready in a level under way the button shows;
// a tap asks the hint service (the front end's, through the engine) and shows the next drag as an
// arrow on the ground beside the character pointing along its axis, a wait as a short message, a state the level can
// no longer be finished from as the dead-end panel (which stays until the level is left or started
// again), and a state the table does not know as a message that says so. Arrow and messages go
// after showSeconds, or at once when the character starts running.
class LevelHintPresenter : public BehaviourBase {
public:
    static inline const std::string WaitText = "Wait a moment";
    static inline const std::string UnknownText = "No hint right now, try again after your next move";
    static inline const std::string UnavailableText = "No hints for this level";

    Platform::Ref<Platform::SceneObject> hintButton;
    Platform::Ref<Platform::SceneObject> arrow;
    Platform::Ref<Platform::Text> message;
    Platform::Ref<Platform::SceneObject> deadEndPanel;
    float showSeconds = 3.0f;
    // Where the arrow lies, from the character: on the ground in the cell ahead along the drag,
    // where the top-down camera shows it whole.
    float arrowAhead = 0.95f;
    float arrowHeight = -0.44f;

    static void describe(Platform::Serialization::TypeBuilder<LevelHintPresenter>& type);

    void showHint();
    // What the last tap showed (Unavailable before any).
    const Game::Hint& shownHint() const { return shown_; }

protected:
    void onStart() override;
    void onFrame() override;

private:
    Game::IHintService* service() const;
    void hideShown();
    void placeArrow();
    void showMessage(const std::string& text);

    Game::Hint shown_;
    double shownUntil_ = -1;
    bool arrowShown_ = false;
    bool messageShown_ = false;
};

} // namespace Tessaro::UI
