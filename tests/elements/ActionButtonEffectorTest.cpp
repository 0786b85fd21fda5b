/*
 * Scenes written as JSON text hold buttons whose press both runs a wired call on a lamp and drives
 * an effector that sets an Animator bool and plays sounds. SetUp has to put the clips, the
 * controller and the global source template in place before a scene is loaded, since the scene
 * text refers to them by name. The tests then press buttons by hand and compare the Animator, the
 * lamp and the list of started voices, which the null audio backend records instead of playing
 * them.
 */
#include "support/ContentFixture.h"

#include "elements/ActionButton.h"
#include "platform/animation/Animator.h"
#include "platform/audio/NullAudioBackend.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Game::ActionButton;

namespace {

class ActionButtonEffectorTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        for (const char* name : {"press", "release"}) {
            audio().clips().add(AudioClip(name, 1, 48000, std::vector<float>(480, 0.5f)));
        }
        writeFile("animation/Button.controller.json", R"({"format": 1,
            "parameters": [{"name": "Pressed", "type": "Bool"}], "states": [{"name": "Up"}]})");
        // Started voices are listed as object name and clip, so the name "Global" is what tells
        // this source from a button's own in the expected list.
        writeTemplate("SceneObjectSingletons/GlobalSoundEffectAudioSource",
                      R"({"format": 2, "root": {"id": "source", "name": "Global",
                          "components": [{"type": "AudioSource"}]}})");
    }

    // A button object whose press switches the lamp on; `effector` adds fields to its effector.
    static std::string button(const std::string& id, const std::string& effector) {
        // The id doubles as object name and as the effector's animator reference, so each button
        // drives its own Animator. The extra text follows the last field directly and therefore
        // has to begin with a comma.
        return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "components": [
            {"type": "Animator", "controller": "Button"},
            {"type": "AudioSource"},
            {"type": "ActionButton", "onPressed": [{"target": "lamp", "method": "setActive", "arg": true}]},
            {"type": "ActionButtonEffector", "animator": ")" +
               id + R"(", "animatorPressedBoolName": "Pressed")" + effector + "}]}";
    }
    static std::string sceneText(const std::string& buttons) {
        // The lamp comes last and starts inactive, so the test can find it as the last root and an
        // active lamp proves that the press got through.
        return R"({"format": 2, "objects": [)" + buttons + R"(, {"id": "lamp", "name": "lamp", "active": false}]})";
    }
    static constexpr const char* sounds =
        R"(, "pressedSound": {"clip": "press"}, "unpressedSound": {"clip": "release", "volumeScale": 0.5})";

    ActionButton& named(const std::string& name) {
        for (ActionButton* found : engine.findObjectsOfType<ActionButton>()) {
            if (found->sceneObject().name() == name) {
                return *found;
            }
        }
        throw std::runtime_error("no button " + name);
    }
};

TEST_F(ActionButtonEffectorTest, ChangesSetTheAnimatorBoolAndPlayOnTheOwnOrTheGlobalSource) {
    const std::string ownSource = std::string(sounds) + R"(, "audioSource": {"id": "own", "type": "AudioSource"})";
    writeScene("Buttons", sceneText(button("own", ownSource) + ", " + button("shared", sounds)));
    ASSERT_EQ(load("Buttons"), "");
    frame();
    ActionButton& own = named("own");
    Animator& animator = *own.sceneObject().getComponent<Animator>();

    own.press();
    EXPECT_TRUE(animator.getBool("Pressed"));
    EXPECT_TRUE(scene().roots().back()->activeSelf()) << "the wired press reached the lamp";
    // Pressing a held button is no change: the expected voices hold a single "own:press" although
    // press() ran twice.
    own.press();
    own.unpress();
    EXPECT_FALSE(animator.getBool("Pressed"));
    named("shared").press();
    EXPECT_EQ(startedVoices(), (std::vector<std::string>{"own:press", "own:release", "Global:press"}));
    // Start entries come in the order of the voices, so index 1 is "own:release", whose
    // volumeScale of 0.5 turns into the gain.
    const auto& backend = static_cast<NullAudioBackend&>(audio().backend());
    EXPECT_FLOAT_EQ(backend.entries(NullAudioBackend::Kind::Start)[1].gain, 0.5f) << "at the sound's volume";
}

TEST_F(ActionButtonEffectorTest, AButtonWithoutBothSoundsFailsBeforeItsFirstFrame) {
    writeScene("Buttons", sceneText(button("mute", R"(, "pressedSound": {"clip": "press"})")));
    // Loading reports no error for the missing sound; it surfaces when the first frame runs.
    ASSERT_EQ(load("Buttons"), "");
    frame();
    ASSERT_FALSE(engine.reportedErrors().empty());
    EXPECT_EQ(engine.reportedErrors().front(),
              "MissingReferenceException: ActionButtonEffector: Sound unpressedSound is required but is missing");
}

} // namespace
