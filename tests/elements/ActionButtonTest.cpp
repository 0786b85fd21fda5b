/*
 * Trigger enters and exits are handed straight to the interactor, without physics or frames, to
 * check when the button on the same object goes down and up. The interactor keeps the elements now
 * interacting, and the button stays pressed while one of them is left. Hooks and event listeners
 * of the button write to one shared log, so the tests see their order relative to each other as
 * well as their number.
 */
#include "support/EngineTest.h"

#include "elements/ActionButtonInteractor.h"
#include "elements/Tree.h"
#include "platform/physics/Collider.h"

#include <string>
#include <utility>
#include <vector>

using namespace Platform;
using namespace Tessaro;
using Tessaro::Game::ActionButton;
using Tessaro::Game::ActionButtonInteractor;

namespace {

// Stands on buttons: accepts every press and remembers being told.
class Presser : public LevelElement, public IActionButtonPresser {
public:
    std::vector<std::string> calls;
    bool onInteractionStart(ILevelElement&) override {
        calls.push_back("start");
        return true;
    }
    void onInteractionEnd(ILevelElement&) override { calls.push_back("end"); }
};

// Records its hooks with the state they saw, beside its events.
class LoggedButton : public ActionButton {
public:
    std::vector<std::string> log;

protected:
    // The flag still has its old value when a hook runs, so the plain words stand for the right
    // order. The longer ones would turn up in the log if the state changed before the hook.
    void onPressing() override { log.push_back(pressed ? "pressing while pressed" : "pressing"); }
    void onUnpressing() override { log.push_back(pressed ? "unpressing" : "unpressing while up"); }
};

class ActionButtonTest : public TestSupport::EngineTest {
protected:
    // The members below have initializers and so exist before this body runs, which lets it
    // subscribe to the button.
    ActionButtonTest() {
        connections += button.OnPressed().addListener([this] { button.log.push_back("pressed"); });
        connections += button.OnUnpressed().addListener([this] { button.log.push_back("unpressed"); });
    }

    // These three depend on their declaration order: the button and the interactor are both added
    // to the object made first.
    SceneObject& buttonObject = object("button");
    LoggedButton& button = buttonObject.addComponent<LoggedButton>();
    ActionButtonInteractor& interactor = buttonObject.addComponent<ActionButtonInteractor>();

    // An element with the given number of colliders on children, as the character has legs and head.
    template <class Element>
    std::vector<Collider*> element(const std::string& name, int colliders = 1) {
        // The element sits on the root and the colliders on its children, so the interactor has to
        // get from a collider to the element above it.
        SceneObject& root = object(name);
        root.addComponent<Element>();
        std::vector<Collider*> made;
        for (int i = 0; i < colliders; ++i) {
            made.push_back(&root.createChild(name + " part " + std::to_string(i)).addComponent<Collider>());
        }
        return made;
    }
    void enter(Collider* collider) { interactor.onTriggerEnter(*collider); }
    void exit(Collider* collider) { interactor.onTriggerExit(*collider); }
    // Hands over the log and leaves it empty, so a later call sees just what came after.
    std::vector<std::string> takeLog() { return std::exchange(button.log, {}); }
};

TEST_F(ActionButtonTest, HeldWhileAnyPresserIsInsideAndReleasedWhenTheLastLeaves) {
    Collider* first = element<Presser>("player")[0];
    Collider* second = element<Presser>("box")[0];

    enter(first);
    EXPECT_TRUE(button.Pressed());
    enter(second);
    exit(first);
    EXPECT_TRUE(button.Pressed()) << "the second presser still stands on it";
    // The second presser entered last, and the first one leaving does not change that.
    EXPECT_EQ(interactor.LastInteractor(), EngineClassesExtension::getLevelElement(second));
    exit(second);
    EXPECT_FALSE(button.Pressed());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"pressing", "pressed", "unpressing", "unpressed"}));
    // The collider belongs to a child part, so the Presser is found on its parent.
    EXPECT_EQ(second->sceneObject().parent()->getComponent<Presser>()->calls,
              (std::vector<std::string>{"start", "end"}));
}

TEST_F(ActionButtonTest, AnElementWithTwoCollidersPressesOnceAndTheFirstExitEndsIt) {
    std::vector<Collider*> legsAndHead = element<Presser>("player", 2);
    enter(legsAndHead[0]);
    enter(legsAndHead[1]);
    EXPECT_EQ(interactor.getInteractingObjects().size(), 1u) << "the same element again is refused";
    exit(legsAndHead[1]);
    EXPECT_FALSE(button.Pressed());
    // The interaction ended with the head's exit, so this exit finds nothing to end and the log
    // shows a single release.
    exit(legsAndHead[0]);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"pressing", "pressed", "unpressing", "unpressed"}));
}

TEST_F(ActionButtonTest, ASinglePresserButtonRefusesASecondWhoseExitDoesNotReleaseIt) {
    interactor.setAllowMultipleInteractors(false);
    Collider* first = element<Presser>("player")[0];
    Collider* second = element<Presser>("box")[0];
    enter(first);
    enter(second);
    EXPECT_EQ(interactor.getInteractingObjects().size(), 1u);
    // The second was refused on entering and is not among the interacting objects, so its exit
    // must not be taken for the last presser leaving.
    exit(second);
    EXPECT_TRUE(button.Pressed()) << "the refused one leaving changes nothing";
    exit(first);
    EXPECT_FALSE(button.Pressed());
    enter(second);
    EXPECT_TRUE(button.Pressed()) << "free again for the next one";
}

TEST_F(ActionButtonTest, PiecesThatDoNotPressAndBareCollidersLeaveItUp) {
    // The tree is a level element that is not accepted as a presser, while the rock has a collider
    // and no level element at all. Both have to be ignored on entering and on leaving.
    Collider* tree = element<Game::Tree>("tree")[0];
    Collider& rock = object("rock").addComponent<Collider>();
    enter(tree);
    enter(&rock);
    EXPECT_FALSE(button.Pressed());

    Collider* player = element<Presser>("player")[0];
    enter(player);
    exit(tree);
    exit(&rock);
    EXPECT_TRUE(button.Pressed()) << "strangers leaving do not release it";
    // Disabling happens while the player is still inside. Exits must go on being handled then, or
    // the button would stay down with nobody on it.
    interactor.setInteractable(false);
    exit(player);
    EXPECT_FALSE(button.Pressed()) << "a disabled interactor still ends interactions";
    enter(player);
    EXPECT_FALSE(button.Pressed()) << "but starts none";
}

TEST_F(ActionButtonTest, PressAndUnpressActOnlyOnChanges) {
    // Five calls hold two real changes, the first press and the unpress after it, and each change
    // gives one hook entry and one event entry, four in all.
    button.unpress();
    button.press();
    button.press();
    button.unpress();
    button.unpress();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"pressing", "pressed", "unpressing", "unpressed"}))
        << "hooks run before the state changes, once per change";
}

} // namespace
