/*
 * Loads user interface scenes from JSON and checks that fields, references between objects and
 * event calls arrive in the live components. A test writes a scene under a name, loads it by that
 * name and then looks components up by their object's id. load() returns an empty string on
 * success and the error text otherwise, so good scenes are checked against "" and bad ones by what
 * the text contains. One test also presses a loaded button, to follow its calls through the other
 * controls.
 */
#include "support/ContentFixture.h"

#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class UiSceneFileTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        // The base prepares the content that writeScene and load work on, so it runs before
        // anything here. The screen size is fixed because the canvas scale and the press point
        // below depend on it.
        ContentTest::SetUp();
        Screen::setSize({800, 600});
    }
    template <class T>
    T& find(const std::string& name) {
        // Returns the first match, so an id should be used once per component type in a scene. A
        // missing object throws with its name, which fails the test without a null reference.
        for (T* found : engine.findObjectsOfType<T>(true)) {
            if (found->sceneObject().name() == name) {
                return *found;
            }
        }
        throw std::runtime_error("no " + name);
    }
};

TEST_F(UiSceneFileTest, ControlsLoadWithTheirFieldsAndDriveEachOtherThroughSceneEvents) {
    // Several references point forward: the slider names "fill" and "caption", which are declared
    // after it, so ids can be resolved only once the objects exist. The button's click makes five
    // calls on four other objects, and the slider's own change event makes a sixth, on the
    // caption.
    writeScene("Menu", R"({"format": 2, "objects": [
      {"id": "canvas", "components": [{"type": "Canvas", "referenceResolution": [400, 300], "matchWidthOrHeight": 0}],
       "children": [
        {"id": "volume", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [0, 20]},
          {"type": "Panel", "color": "#336699"},
          {"type": "Slider", "minValue": -80, "maxValue": 20, "value": 50, "wholeNumbers": true, "fillRect": "fill",
           "onValueChanged": [{"target": "caption", "component": "Text", "method": "setText", "arg": "moved"}]}],
         "children": [{"id": "fill", "components": [{"type": "RectTransform", "anchorMax": [0, 1]}]}]},
        {"id": "music", "components": [
          {"type": "RectTransform", "offset": [100, 0], "size": [20, 20]}, {"type": "Panel"},
          {"type": "Toggle", "isOn": true, "interactable": false}]},
        {"id": "list", "components": [{"type": "ScrollView", "content": "pages", "vertical": false, "inertia": false}],
         "children": [{"id": "pages", "components": [{"type": "RectTransform", "size": [600, 100]}]}]},
        {"id": "dialog", "components": [{"type": "CanvasGroup", "alpha": 0.25, "blocksRaycasts": false}], "children": [
          {"id": "ok", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
             "size": [100, 40]},
            {"type": "Panel", "color": [1, 0, 0, 1]},
            {"type": "Button", "onClick": [
              {"target": "volume", "component": "Slider", "method": "setValue", "arg": -30},
              {"target": "music", "component": "Toggle", "method": "setIsOn", "arg": false},
              {"target": "music", "component": "Toggle", "method": "setInteractable", "arg": true},
              {"target": "list", "component": "ScrollView", "method": "setHorizontalNormalizedPosition", "arg": 1},
              {"target": "dialog", "component": "CanvasGroup", "method": "setBlocksRaycasts", "arg": true}]}]},
          {"id": "caption", "components": [{"type": "Text", "text": "Volume", "fontSize": 18,
                                            "alignment": "BottomRight", "raycastTarget": false}]}]}
      ]}]})");
    ASSERT_EQ(load("Menu"), "");

    Slider& volume = find<Slider>("volume");
    // The file asks for 50 in a range of -80 to 20, so the value becomes 20.
    EXPECT_FLOAT_EQ(volume.Value(), 20.0f) << "a value past the range is brought in when it loads";
    EXPECT_TRUE(volume.wholeNumbers);
    // The file gives the fill an anchorMax.x of 0; the loaded slider moves it to its share of the
    // range, (20 + 80) / 100 = 1.
    EXPECT_FLOAT_EQ(find<RectTransform>("fill").anchorMax.x, 1.0f);
    Toggle& music = find<Toggle>("music");
    EXPECT_TRUE(music.IsOn());
    EXPECT_FALSE(music.interactable);
    Text& caption = find<Text>("caption");
    EXPECT_EQ(caption.alignment, TextAlignment::BottomRight);
    EXPECT_FLOAT_EQ(caption.fontSize, 18.0f);
    EXPECT_FALSE(caption.raycastTarget);
    CanvasGroup& dialog = find<CanvasGroup>("dialog");
    EXPECT_FLOAT_EQ(dialog.alpha, 0.25f);
    EXPECT_FALSE(find<ScrollView>("list").vertical);
    EXPECT_FLOAT_EQ(find<Canvas>("canvas").scaleFactor(), 2.0f) << "800 wide over 400, by the width";

    // The button sits at the top centre: 200 x 80 pixels at scale 2. Its group lets presses
    // through, so first the press misses it.
    PointerInput& pointer = *engine.findSystem<PointerInput>();
    // In pixels the button spans x 300 to 500 and y 520 to 600, so this is its middle.
    const glm::vec2 onOk(400, 560);
    pointer.press(0, onOk);
    pointer.release(0, onOk);
    frame();
    // An unchanged slider shows that the click did not reach the button, whose first call would
    // have set -30.
    EXPECT_FLOAT_EQ(volume.Value(), 20.0f);
    // Only this flag differs between the two presses, so the changes below come from the group
    // letting the button be hit.
    dialog.blocksRaycasts = true;
    pointer.press(0, onOk);
    pointer.release(0, onOk);
    frame();
    EXPECT_FLOAT_EQ(volume.Value(), -30.0f);
    // The button has no call on the caption: its click sets the slider, and the slider's change
    // event sets the text.
    EXPECT_EQ(caption.getText(), "moved") << "the slider's change reached the label";
    // The toggle was loaded as not interactable, which bars the user's input but not a call from
    // an event.
    EXPECT_FALSE(music.IsOn());
    EXPECT_TRUE(music.interactable);
    EXPECT_FLOAT_EQ(find<ScrollView>("list").HorizontalNormalizedPosition(), 1.0f);
}

TEST_F(UiSceneFileTest, AnUnknownAlignmentNamesTheFileAndTheField) {
    writeScene("Bad", R"({"format": 2, "objects": [{"id": "canvas", "components": [{"type": "Canvas"}],
      "children": [{"id": "label", "components": [{"type": "Text", "alignment": "Middle"}]}]}]})");
    const std::string error = load("Bad");
    // An author has to find the mistake from this text alone, so it must hold the file, the field
    // and the rejected value in quotes.
    EXPECT_NE(error.find("Bad.scene.json"), std::string::npos) << error;
    EXPECT_NE(error.find("alignment"), std::string::npos) << error;
    EXPECT_NE(error.find("\"Middle\""), std::string::npos) << error;
}

TEST_F(UiSceneFileTest, AWorldSpaceCanvasLoadsItsPlacementAndItsCamera) {
    writeScene("Sign", R"({"format": 2, "objects": [
      {"id": "camera", "components": [{"type": "Camera"}]},
      {"id": "sign", "position": [0, 2, 6], "components": [{"type": "Canvas", "renderMode": "WorldSpace",
        "referenceResolution": [300, 100], "unitsPerMeter": 150, "faceCamera": true, "worldCamera": "camera"}],
       "children": [{"id": "message", "components": [{"type": "Text", "text": "No key"}]}]},
      {"id": "hud", "components": [{"type": "Canvas"}]}]})");
    ASSERT_EQ(load("Sign"), "");
    const Canvas& sign = find<Canvas>("sign");
    EXPECT_EQ(sign.renderMode, CanvasRenderMode::WorldSpace);
    EXPECT_FLOAT_EQ(sign.unitsPerMeter, 150.0f);
    EXPECT_TRUE(sign.faceCamera);
    // The id in the file has to resolve to the very camera component of the scene, hence the
    // comparison of addresses.
    EXPECT_EQ(sign.worldCamera.get(), &find<Camera>("camera"));
    const std::optional<Bounds> bounds = sign.worldBounds();
    ASSERT_TRUE(bounds);
    // The camera is not turned, so facing it leaves the board along X and the whole width shows in
    // the x extent.
    EXPECT_NEAR(bounds->size().x, 2.0f, 1e-5f) << "300 units at 150 to the metre";
    EXPECT_EQ(find<Canvas>("hud").renderMode, CanvasRenderMode::ScreenSpace) << "the default";
    // The hud canvas must be absent here, since this list holds world-space boards only.
    EXPECT_EQ(Canvas::worldCanvases(), (std::vector<const Canvas*>{&sign}));
    EXPECT_TRUE(Canvas::allElements().empty()) << "the board's text is not the screen's";

    writeScene("Bad", R"({"format": 2, "objects": [{"id": "sign", "components": [
      {"type": "Canvas", "renderMode": "World"}]}]})");
    // "World" is close to a valid name but is not one; it must be reported instead of falling back
    // to the default mode.
    const std::string error = load("Bad");
    EXPECT_NE(error.find("renderMode"), std::string::npos) << error;
    EXPECT_NE(error.find("\"World\""), std::string::npos) << error;
}

} // namespace
