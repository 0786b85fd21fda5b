/*
 * Drives the shipped home menu's settings panel with simulated taps and checks that a moved slider
 * and a flipped toggle survive a restart. One data folder lasts the whole test, while the runtime
 * on it is thrown away and built again. The helpers look objects up by name, turn them into screen
 * points and tap there; the mixer and quality settings are read directly, so what is shown can be
 * compared with what is applied. All of them need startAndOpenSettings to have run first.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "flow/GameSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Platform;
using Tessaro::GameSettings;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The settings panel of the home menu as a player uses it, across restarts of the game on one data
// folder: what the panel shows must be what is stored and applied.
class SettingsPanelTest : public ::testing::Test {
protected:
    TestSupport::TempDir data{"settings-panel"};
    std::unique_ptr<Tessaro::App::Runtime> runtime;
    // Screen size is global and outlives the runtime, so it is read here, before SetUp changes it,
    // and put back in TearDown.
    glm::vec2 screenBefore_ = Screen::size();

    void SetUp() override { Screen::setSize({1280, 720}); }
    void TearDown() override {
        runtime.reset();
        Screen::setSize(screenBefore_);
    }

    // A fresh run on the same folder, at the home menu with the settings panel open.
    void startAndOpenSettings() {
        // Without this the assignment below would build the second runtime while the first is
        // still alive on the same folder.
        runtime.reset();
        runtime = std::make_unique<Tessaro::App::Runtime>(
            Tessaro::App::RuntimeOptions{TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
        ASSERT_EQ(Tessaro::App::startScene(runtime->engine, "Boot"), 0);
        runtime->engine.runFrames(20, Frame);
        tapAt(centreOf("Settings Button"));
        runtime->engine.runFrames(20, Frame);
    }
    SceneObject& named(const std::string& name) {
        for (Transform* at : runtime->engine.findObjectsOfType<Transform>(true)) {
            if (at->sceneObject().name() == name && !at->sceneObject().isDestroyed()) {
                return at->sceneObject();
            }
        }
        throw std::runtime_error("no object named " + name);
    }
    glm::vec2 centreOf(const std::string& control) { return Canvas::screenRectOf(named(control)).center(); }
    void tapAt(glm::vec2 at) {
        PointerInput* pointer = runtime->engine.findSystem<PointerInput>();
        pointer->press(0, at);
        pointer->release(0, at);
        runtime->engine.runFrames(2, Frame);
    }
    float mixerLevel(const std::string& parameter) {
        float value = 0;
        // A missing parameter fails the test but doesn't stop it.
        EXPECT_TRUE(GameSettings::getInstance()->audioMixer->getFloat(parameter, value)) << parameter;
        return value;
    }
};

TEST_F(SettingsPanelTest, ASliderMovedByThePointerAndTheToggleAreKeptAndShownAfterARestart) {
    startAndOpenSettings();
    Slider* music = named("Music Slider").getComponent<Slider>();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Value(), 0.0f) << "the default";
    EXPECT_FALSE(named("Anti-aliasing Toggle").getComponent<Toggle>()->IsOn()) << "anti-aliasing is off at first";

    // A tap a quarter of the way along the track: -80 + 0.25 * 100.
    const ScreenRect track = Canvas::screenRectOf(named("Music Slider"));
    tapAt({track.position.x + track.size.x * 0.25f, track.center().y});
    // Read back rather than computed: the tap is only good to within 5, but later checks need the
    // exact value.
    const float chosen = music->Value();
    EXPECT_NEAR(chosen, -55.0f, 5.0f);
    EXPECT_FLOAT_EQ(mixerLevel("music_volume_key"), chosen) << "applied at once";
    tapAt(centreOf("Anti-aliasing Toggle"));
    EXPECT_TRUE(GameSettings::getInstance()->getAntialiasing());

    // This destroys the first runtime and the slider that music points to, so from here on
    // controls are looked up again by name.
    startAndOpenSettings();
    EXPECT_FLOAT_EQ(named("Music Slider").getComponent<Slider>()->Value(), chosen);
    EXPECT_FLOAT_EQ(mixerLevel("music_volume_key"), chosen);
    EXPECT_TRUE(named("Anti-aliasing Toggle").getComponent<Toggle>()->IsOn());
    EXPECT_EQ(runtime->engine.application().quality().antiAliasing(), GameSettings::ANTI_ALIASING_ENABLED_LEVEL);
    EXPECT_FLOAT_EQ(named("Master Slider").getComponent<Slider>()->Value(), 0.0f) << "the others untouched";
    EXPECT_FLOAT_EQ(mixerLevel("master_volume_key"), 0.0f);
}

} // namespace
