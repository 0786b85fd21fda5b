#pragma once

#include "audio/music/MusicController.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

#include <string>
#include <vector>

namespace Tessaro {
class Fadeable;
}

namespace Tessaro::UI {

// The registry of a scene's panels: it finds a menu or a dialog by its object name, fades it in or
// out through the panel's fadeable, and turns every panel's fades into class-wide notifications, so
// that code elsewhere (the music, the headless summary) follows the menus without a reference to
// them. The notifications come when a fade begins, and only on a real change of state.
//
// It also takes the back key (Escape, a phone's back button): the topmost panel that is faded in
// and carries a BackAction runs it, dialogs (last listed on top) before menus.
//
// A panel in menus or dialogs without a fadeable is a configuration error, raised at creation.
class MenuController : public BehaviourBase {
public:
    static constexpr const char* HOME_MENU_NAME = "Home Menu";
    static constexpr const char* WORLD_MENU_NAME = "World Menu";
    static constexpr const char* LEVEL_MENU_NAME = "Level Menu";
    static constexpr const char* LEVEL_ENDED_DIALOG = "Level Ended Dialog";

    // The music listens to this one, so it is the music controller's own callback.
    static inline Platform::ClassEvent<Platform::SceneObject&>& onMainMenuFadeIn =
        Audio::Music::MusicController::onMainMenuFadeInCallback;
    static inline Platform::ClassEvent<Platform::SceneObject&> onMainMenuFadeOut;
    static inline Platform::ClassEvent<Platform::SceneObject&> onDialogFadeIn;
    static inline Platform::ClassEvent<Platform::SceneObject&> onDialogFadeOut;

    std::vector<Platform::Ref<Platform::SceneObject>> menus;
    std::vector<Platform::Ref<Platform::SceneObject>> dialogs;

    static inline Platform::Ref<MenuController> INSTANCE;

    static void describe(Platform::Serialization::TypeBuilder<MenuController>& type);

    // The live controller, found in the loaded scenes if need be; nullptr (logged) when there is none.
    static MenuController* getInstance();

    void fadeInMenu(const std::string& name);
    void fadeOutMenu(const std::string& name);
    void fadeInDialog(const std::string& name);
    void fadeOutDialog(const std::string& name);
    Platform::SceneObject* getMenuByName(const std::string& name) const;
    Platform::SceneObject* getDialogByName(const std::string& name) const;
    std::vector<Platform::Ref<Platform::SceneObject>>& getMenus() { return menus; }
    std::vector<Platform::Ref<Platform::SceneObject>>& getDialogs() { return dialogs; }

    // The names of the panels faded in now, menus first, each list in its order.
    std::vector<std::string> fadedInPanelNames() const;
    // One level up: the back action of the topmost panel faded in; false when none takes it.
    bool goBack();

protected:
    void onCreate() override;
    void onStart() override;

private:
    void watch(const std::vector<Platform::Ref<Platform::SceneObject>>& panels,
               Platform::ClassEvent<Platform::SceneObject&>& fadedIn,
               Platform::ClassEvent<Platform::SceneObject&>& fadedOut);

    Platform::Connections listeners_;
};

// The panel's fadeable, or nullptr.
Fadeable* fadeableOf(const Platform::SceneObject& panel);

} // namespace Tessaro::UI
