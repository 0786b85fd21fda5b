/*
 * Drives a menu controller through fades and the back key, and checks which notifications and back
 * actions come out and in what order. A test creates panels under an inactive root and hands them
 * over as menus or dialogs; then the root is activated and one frame is run, so that the
 * controller starts with its lists filled. Notifications and back actions append to one shared
 * list of strings, so a single comparison covers both what happened and its order.
 */
#include "ui/menu/MenuController.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/input/PointerInput.h"
#include "scripting/presence/TriggerFadeable.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "ui/menu/BackAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::TriggerFadeable;
using Tessaro::UI::BackAction;
using Tessaro::UI::MenuController;

namespace {

// A scene of panels, built inactive so that the lists are set before the controller's creation.
class MenuControllerTest : public TestSupport::EngineTest {
protected:
    PointerInput* pointer = nullptr;
    SceneObject* root = nullptr;
    std::vector<std::string> seen;

    void SetUp() override {
        pointer = &engine.addSystem<PointerInput>();
        root = &object("menus");
        root->setActive(false);
        // The events belong to the class and not to one controller, so they can be subscribed to
        // before a controller exists.
        for (auto* event : {&MenuController::onMainMenuFadeIn, &MenuController::onMainMenuFadeOut,
                            &MenuController::onDialogFadeIn, &MenuController::onDialogFadeOut}) {
            const char* kind = event == &MenuController::onMainMenuFadeIn    ? "menu in "
                               : event == &MenuController::onMainMenuFadeOut ? "menu out "
                               : event == &MenuController::onDialogFadeIn    ? "dialog in "
                                                                             : "dialog out ";
            connections += event->add([this, kind](SceneObject& panel) { seen.push_back(kind + panel.name()); });
        }
    }

    // Call this before controller(): the faded-in state is meant for the start, which comes once
    // the root is activated. Without a fadeable the panel is a bare object, as the configuration
    // error needs it.
    SceneObject& panel(const std::string& name, bool fadedIn, bool withFadeable = true) {
        SceneObject& made = root->createChild(name);
        if (withFadeable) {
            auto controller = std::make_shared<AnimatorController>();
            controller->parameters = {{"Faded In", AnimatorControllerParameterType::Trigger},
                                      {"Faded Out", AnimatorControllerParameterType::Trigger}};
            made.addComponent<Animator>().setController(controller);
            made.addComponent<TriggerFadeable>().isFadedInOnStart = fadedIn;
        }
        return made;
    }

    // Adds a back action that records its panel's name.
    void backs(SceneObject& target) {
        BackAction& action = target.addComponent<BackAction>();
        // The name is copied into the listener, so recording it doesn't depend on the target
        // object.
        connections += action.getOnBack().addListener([this, name = target.name()] { seen.push_back("back " + name); });
    }

    // The order matters: the component is added while the root is inactive, the lists are filled,
    // and then activation and one frame let it start with them. The panels must already be
    // children of the root to be activated along with it.
    MenuController& controller(const std::vector<SceneObject*>& menus, const std::vector<SceneObject*>& dialogs) {
        MenuController& made = root->addComponent<MenuController>();
        for (SceneObject* menu : menus) {
            made.menus.emplace_back(menu);
        }
        for (SceneObject* dialog : dialogs) {
            made.dialogs.emplace_back(dialog);
        }
        root->setActive(true);
        frame();
        return made;
    }
};

TEST_F(MenuControllerTest, FadesRaiseTheNotificationsOfTheirListOncePerRealChange) {
    SceneObject& home = panel(MenuController::HOME_MENU_NAME, false);
    SceneObject& settings = panel("Settings", false);
    MenuController& menus = controller({&home}, {&settings});
    EXPECT_EQ(MenuController::getInstance(), &menus);

    menus.fadeInMenu("Home Menu");
    menus.fadeInMenu("Home Menu");   // already in: nothing more
    menus.fadeInMenu("home menu");   // names are exact
    menus.fadeInDialog("Home Menu"); // not a dialog
    menus.fadeInDialog("Settings");
    menus.fadeOutDialog("Settings");
    menus.fadeOutMenu("Home Menu");
    menus.fadeOutMenu("Nowhere");
    // Eight calls leave four entries: the repeat, the wrong case, the wrong list and the unknown
    // name each add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"menu in Home Menu", "dialog in Settings", "dialog out Settings",
                                              "menu out Home Menu"}));
    EXPECT_EQ(menus.getMenuByName("Home Menu"), &home);
    EXPECT_EQ(menus.getDialogByName("Home Menu"), nullptr);
}

TEST_F(MenuControllerTest, TheHomeMenuFadeInIsTheOneTheMusicHears) {
    SceneObject& home = panel(MenuController::HOME_MENU_NAME, false);
    MenuController& menus = controller({&home}, {});
    int heard = 0;
    // Subscribes on the music side and not to the menu controller's own event, so the count shows
    // that the fade reaches it.
    connections += Tessaro::Audio::Music::MusicController::onMainMenuFadeInCallback.add([&](SceneObject&) { ++heard; });
    menus.fadeInMenu(MenuController::HOME_MENU_NAME);
    EXPECT_EQ(heard, 1);
}

TEST_F(MenuControllerTest, FadedInPanelsAreListedMenusFirst) {
    SceneObject& level = panel("Level Menu", true);
    SceneObject& pause = panel("Pause Panel", false);
    SceneObject& ended = panel("Level Ended Dialog", true);
    MenuController& menus = controller({&level}, {&pause, &ended});
    EXPECT_EQ(menus.fadedInPanelNames(), (std::vector<std::string>{"Level Menu", "Level Ended Dialog"}));
}

TEST_F(MenuControllerTest, APanelWithoutAFadeableIsAConfigurationError) {
    SceneObject& bare = panel("Bare", false, false);
    // The capture starts before controller(), because the error is logged while that call runs.
    TestSupport::LogCapture log;
    controller({&bare}, {});
    EXPECT_TRUE(log.any("MenuController: the panel Bare has no fadeable")) << ::testing::PrintToString(log.lines());
}

TEST_F(MenuControllerTest, TheBackKeyRunsTheTopmostFadedInPanelsBackActionDialogsFirst) {
    SceneObject& level = panel("Level Menu", true);
    SceneObject& pause = panel("Pause Panel", false);
    SceneObject& settings = panel("Settings", false);
    SceneObject& silent = panel("No Back", false); // faded in but without a back action
    for (SceneObject* target : {&level, &pause, &settings}) {
        backs(*target);
    }
    MenuController& menus = controller({&level}, {&pause, &settings, &silent});

    pointer->pressBack();
    frame();
    menus.fadeInDialog("Pause Panel");
    // This panel comes last in the dialog list but has no back action, so the key passes over it
    // and Pause Panel answers.
    menus.fadeInDialog("No Back");
    pointer->pressBack();
    frame();
    menus.fadeInDialog("Settings");
    // Called directly, without a key press or a frame, so that the return value can be checked:
    // true when an action ran.
    EXPECT_TRUE(menus.goBack());
    // Fade notifications share the list, so keep just the entries that begin with "back", in their
    // order.
    seen.erase(std::remove_if(seen.begin(), seen.end(), [](const std::string& s) { return s.rfind("back", 0) != 0; }),
               seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"back Level Menu", "back Pause Panel", "back Settings"}));

    menus.fadeOutMenu("Level Menu");
    menus.fadeOutDialog("Pause Panel");
    menus.fadeOutDialog("Settings");
    // No Back is still faded in here, but without a back action it can't take the request, so the
    // answer is false.
    EXPECT_FALSE(menus.goBack()) << "nothing faded in takes it";
}

} // namespace
