/*
 * Opens the game's screens one by one on the shipped content, in landscape and portrait, and
 * measures what is on them. A table row names a scene to start and a function that brings the
 * wanted state up; the test runs a few frames, calls it, runs more frames until things settle,
 * then walks the canvas elements and the buttons. The screen size is shared by the whole process,
 * so the test sets it before the scene starts and the fixture puts it back.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/Screenshot.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/PngFile.h"
#include "app/render/TextLayout.h"
#include "app/render/UiRenderer.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "platform/rendering/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "ui/menu/ClickSounds.h"
#include "ui/menu/LevelHintPresenter.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/ReviveShop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace Platform;
using Tessaro::Game::GameController;
using Tessaro::UI::MenuController;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float Slack = 0.5f; // pixels of rounding

// The name ends up in the test name and the picture's file name. The scene is started first, and
// open runs a few frames later on a runtime made for that one pass, so it may spend coins or
// finish levels without touching other rows.
struct Screenful {
    const char* name;
    const char* scene;
    std::function<void(Tessaro::App::Runtime&)> open;
};

// GoogleTest finds this by argument type and prints the name in failures instead of the bytes of
// the struct.
void PrintTo(const Screenful& screenful, std::ostream* out) {
    *out << screenful.name;
}

// Only starts the fade; the frames the test runs after open carry it to its end.
void dialog(const char* name) {
    MenuController::getInstance()->fadeInDialog(name);
}

// The level started again with every gate open, the moves played, then the hint button tapped.
void hintAfter(Tessaro::App::Runtime& runtime, const char* scene, const char* moves) {
    runtime.saves->progress().openEveryGateForSession();
    ASSERT_EQ(Tessaro::App::startScene(runtime.engine, scene), 0);
    for (const std::string& move : Tessaro::App::parseMoves(moves)) {
        // The wait comes before each move and once more after the last, so the hint is asked for
        // from where the moves left the character.
        Tessaro::App::waitForCharacter(runtime.engine, Frame);
        Tessaro::App::playMove(runtime.engine, move, Frame);
    }
    Tessaro::App::waitForCharacter(runtime.engine, Frame);
    runtime.engine.findObjectOfType<Tessaro::UI::LevelHintPresenter>()->showHint();
}

// Names must stay distinct once spaces are replaced, since GoogleTest rejects duplicate test names
// and a later picture would overwrite an earlier one.
const Screenful screens[] = {
    {"home", "Boot", [](auto&) {}},
    {"settings", "Boot", [](auto&) { dialog("Settings Panel"); }},
    {"map", "World_0", [](auto&) {}},
    {"shop", "World_0",
     [](Tessaro::App::Runtime& runtime) {
         auto& store = runtime.saves->progress();
         // The coins go before the purchase is tried, as the refusal hangs on the balance.
         store.take(Tessaro::GameStoreAssets::COIN_CURRENCY_ID, 1000);
         dialog("Shop");
         // Refused, so that its message shows too.
         MenuController::getInstance()->getDialogByName("Shop")->getComponent<Tessaro::UI::ReviveShop>()->buyRevive();
     }},
    {"level", "Level_0_0", [](auto&) {}},
    {"pause", "Level_0_0",
     [](auto&) {
         GameController::getInstance().pauseCurrentLevel();
         dialog("Pause Panel");
     }},
    {"hint arrow", "Level_0_0", [](Tessaro::App::Runtime& runtime) { hintAfter(runtime, "Level_0_2", "+X"); }},
    {"no way to finish", "Level_0_0", [](Tessaro::App::Runtime& runtime) { hintAfter(runtime, "Level_0_3", "+X +Z"); }},
    {"completed", "Level_0_0", [](auto&) { GameController::getInstance().finishCurrentLevel(true); }},
    {"completed in par", "Level_0_0",
     [](Tessaro::App::Runtime& runtime) {
         Tessaro::App::playMoves(runtime.engine, {"+X", "+Z"}, Frame);
     }},
    {"completed over par", "Level_0_0",
     [](Tessaro::App::Runtime& runtime) {
         // The route of the row above after a step there and back: four moves instead of two,
         // which puts the result over par.
         Tessaro::App::playMoves(runtime.engine, {"+Z", "-Z", "+X", "+Z"}, Frame);
     }},
    {"map with a level in par", "World_0",
     [](Tessaro::App::Runtime& runtime) {
         // The level is played and the map opened in the same runtime, so the map shows progress
         // made a moment before.
         Tessaro::App::startScene(runtime.engine, "Level_0_0");
         Tessaro::App::playMoves(runtime.engine, {"+X", "+Z"}, Frame);
         Tessaro::App::startScene(runtime.engine, "World_0");
     }},
    {"failed", "Level_0_0", [](auto&) { GameController::getInstance().finishCurrentLevel(false); }},
    {"failed without revives", "Level_0_0",
     [](Tessaro::App::Runtime& runtime) {
         // Revives are removed before the level fails, so the screen comes up for a player who has
         // none left.
         runtime.saves->progress().take(Tessaro::GameStoreAssets::REVIVE_ID, 1000);
         GameController::getInstance().finishCurrentLevel(false);
     }},
};

// Each edge may overshoot by Slack: against an outer left edge of 0, an inner one at -0.4 passes
// and one at -0.6 fails.
bool inside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.position.x >= outer.position.x - Slack && inner.position.y >= outer.position.y - Slack &&
           inner.max().x <= outer.max().x + Slack && inner.max().y <= outer.max().y + Slack;
}
// The casts cut off fractions, so an edge at -0.6 is printed as 0 even though it failed the check.
std::string describe(const ScreenRect& r) {
    return std::to_string(int(r.position.x)) + "," + std::to_string(int(r.position.y)) + " " +
           std::to_string(int(r.size.x)) + "x" + std::to_string(int(r.size.y));
}

// The nearest object above that draws a panel: the box, bar or button a text or control sits on.
const SceneObject* panelAbove(const SceneObject& object) {
    // Starts at the parent, so a panel on the object itself does not count.
    for (const SceneObject* at = object.parent(); at; at = at->parent()) {
        if (at->getComponent<Panel>()) {
            return at;
        }
    }
    return nullptr;
}

// Every screen of the game on a phone held either way: each shown text laid out with the font the
// renderer draws it with fits its rectangle, which lies on the screen and on the panel it sits on,
// and every control takes a thumb (48 units high at the reference resolution). A picture of each is
// written to the test folder, to look at.
class ScreensLayoutTest : public ::testing::TestWithParam<Screenful> {
protected:
    // Read when the fixture is built, before the test body changes it. TearDown also runs after a
    // failed ASSERT, so the size comes back either way.
    glm::vec2 screenBefore_ = Screen::size();
    void TearDown() override { Screen::setSize(screenBefore_); }
};

TEST_P(ScreensLayoutTest, TextsStayInsideTheirRectanglesAndPanelsAndControlsAreThumbSized) {
    const Screenful& screenful = GetParam();
    std::string error;
    std::unique_ptr<Tessaro::App::GlyphAtlas> atlas = Tessaro::App::GlyphAtlas::load(
        std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / Tessaro::App::UiRenderer::FontFile, error);
    ASSERT_TRUE(atlas) << error;
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(720, 1280)}) {
        const std::string place =
            std::string(screenful.name) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y);
        SCOPED_TRACE(place);
        // Declared before the runtime and therefore destroyed after it: the save folder outlasts
        // everything that writes there.
        TestSupport::TempDir data("screens");
        Tessaro::App::Runtime runtime({TESSARO_SHIPPED_CONTENT_DIR, data.path(), false});
        // Null where no picture can be taken. Only the PNG is skipped then; the measurements below
        // need no picture.
        std::unique_ptr<Tessaro::App::Screenshot> shot = Tessaro::App::Screenshot::open(size, error);
        // Set before the scene starts, so its first layout already uses this size.
        Screen::setSize(size);
        ASSERT_EQ(Tessaro::App::startScene(runtime.engine, screenful.scene), 0);
        runtime.engine.runFrames(5, Frame);
        screenful.open(runtime);
        // 90 frames of 1/60 s are 1.5 s of game time.
        runtime.engine.runFrames(90, Frame); // delays and fades played out
        if (shot) {
            const Tessaro::App::Image image = shot->capture(runtime.engine, 1);
            const char* root = std::getenv("TESSARO_TEST_TMP");
            const std::filesystem::path folder = std::filesystem::path(root ? root : "/tmp") / "screens";
            std::filesystem::create_directories(folder);
            std::string file = place;
            // "hint arrow at 1280x720" becomes hint-arrow-at-1280x720.png.
            std::replace(file.begin(), file.end(), ' ', '-');
            EXPECT_TRUE(Tessaro::App::PngFile::write(folder / (file + ".png"), image.size, image.rgba));
        }
        const ScreenRect whole{glm::vec2(0.0f), glm::vec2(size)};

        int texts = 0;
        for (const UIElement& element : Canvas::allElements()) {
            const auto* label = dynamic_cast<const Text*>(element.graphic);
            // Elements that are not texts give a null label here; empty and fully transparent
            // texts show nothing, so they are neither measured nor counted.
            if (!label || label->getText().empty() || element.alpha <= 0.0f) {
                continue;
            }
            ++texts;
            const std::string what = "\"" + label->getText() + "\" (" + label->sceneObject().name() + ")";
            // Glyphs are laid out at whole pixel sizes: a font size of 24 at scale 1.3 gives 31.2,
            // hence 31.
            const int pixels = static_cast<int>(std::lround(label->fontSize * element.scale));
            // A wrapping text is broken at its rectangle's width, so too much of it shows up as
            // height. Others get 0 as the width, and too much shows up as width.
            const Tessaro::App::TextLayout laid = Tessaro::App::TextLayout::of(
                *atlas, pixels, label->getText(), label->wrap ? element.rect.size.x : 0.0f);
            EXPECT_LE(laid.width(), element.rect.size.x + Slack) << what << " runs past its sides";
            EXPECT_LE(laid.height(), element.rect.size.y + Slack) << what << " runs past its top or bottom";
            EXPECT_TRUE(inside(element.rect, whole)) << what << " leaves the screen: " << describe(element.rect);
            // A text with no panel above it is held to the screen's edges only.
            if (const SceneObject* under = panelAbove(label->sceneObject())) {
                const ScreenRect panel = Canvas::screenRectOf(*under);
                EXPECT_TRUE(inside(element.rect, panel)) << what << " at " << describe(element.rect) << " leaves "
                                                         << under->name() << " at " << describe(panel);
            }
        }
        // Guards against an empty pass: if the screen never came up, the loop above would have
        // nothing to fail on.
        EXPECT_GT(texts, 2);

        for (const Button* button : runtime.engine.findObjectsOfType<Button>()) {
            if (!button->IsInteractable()) {
                continue;
            }
            const ScreenRect rect = Canvas::screenRectOf(button->sceneObject());
            const std::string what = button->sceneObject().name();
            // Dividing by the canvas scale turns pixels back into reference units: 60 pixels at
            // scale 1.25 are 48. With the slack, 47.5 still passes.
            EXPECT_GE(rect.size.y / Canvas::scaleOf(button->sceneObject()), 48.0f - Slack) << what << " is too low";
            EXPECT_TRUE(inside(rect, whole)) << what << " leaves the screen: " << describe(rect);
            // The search goes up through the parents, so one component higher in the menu can
            // serve many buttons.
            EXPECT_NE(button->sceneObject().getComponentInParent<Tessaro::UI::ClickSounds>(), nullptr)
                << what << " makes no click";
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so "hint arrow" becomes
// hint_arrow.
INSTANTIATE_TEST_SUITE_P(Screens, ScreensLayoutTest, ::testing::ValuesIn(screens), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

} // namespace
