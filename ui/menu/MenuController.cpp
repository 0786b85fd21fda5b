/*
 * Finds panels by name, drives their fades and republishes those fades as class-wide events. At
 * creation each listed panel's fadeable is hooked up, so a fade started by other code is reported
 * just like one started through the methods here. Requests by name go through a lookup and then
 * the panel's fadeable, while the back key, connected at start, walks the panels from the top. The
 * connections to fadeables and pointer input are gathered in listeners_, and INSTANCE is shared by
 * callers that hold no reference.
 */
#include "ui/menu/MenuController.h"

#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/serialization/TypeRegistry.h"
#include "scripting/presence/Fadeable.h"
#include "ui/menu/BackAction.h"

namespace Tessaro::UI {

void MenuController::describe(Platform::Serialization::TypeBuilder<MenuController>& type) {
    type.field("menus", &MenuController::menus)
        .field("dialogs", &MenuController::dialogs)
        .operation("fadeInMenu", &MenuController::fadeInMenu)
        .operation("fadeOutMenu", &MenuController::fadeOutMenu)
        .operation("fadeInDialog", &MenuController::fadeInDialog)
        .operation("fadeOutDialog", &MenuController::fadeOutDialog)
        .operation("goBack", &MenuController::goBack);
}

Fadeable* fadeableOf(const Platform::SceneObject& panel) {
    return panel.getComponent<Fadeable>();
}

namespace {

// The first live panel with the name wins, so a second panel of the same name in one list can't be
// reached by name. Menus and dialogs are searched separately and may share a name.
Platform::SceneObject* findByName(const std::vector<Platform::Ref<Platform::SceneObject>>& panels,
                                  const std::string& name) {
    for (const Platform::Ref<Platform::SceneObject>& panel : panels) {
        if (Platform::SceneObject* object = panel.get(); object && object->name() == name) {
            return object;
        }
    }
    return nullptr;
}

// A null panel is accepted, which makes fading an unknown name a silent no-op in the four public
// fade methods.
void fade(Platform::SceneObject* panel, bool in) {
    if (Fadeable* fadeable = panel ? fadeableOf(*panel) : nullptr) {
        in ? fadeable->fadeIn() : fadeable->fadeOut();
    }
}

bool fadedIn(const Platform::SceneObject* panel) {
    const Fadeable* fadeable = panel ? fadeableOf(*panel) : nullptr;
    return fadeable && fadeable->isFadedIn();
}

} // namespace

MenuController* MenuController::getInstance() {
    // The search covers calls made before onCreate has set INSTANCE, and its result is kept, so
    // later calls skip it while the reference holds. When nothing is found, the next call searches
    // again.
    if (!INSTANCE) {
        INSTANCE = Platform::Ref<MenuController>(Platform::engine().findObjectOfType<MenuController>());
    }
    if (!INSTANCE) {
        Platform::Log::info("Menu Controller is currently not available.");
        return nullptr;
    }
    return INSTANCE.get();
}

void MenuController::onCreate() {
    INSTANCE = Platform::Ref<MenuController>(this);
    watch(menus, onMainMenuFadeIn, onMainMenuFadeOut);
    watch(dialogs, onDialogFadeIn, onDialogFadeOut);
}

// The two events are captured by reference and used long after this returns, so callers must pass
// events that outlive the listeners, as the static ones in onCreate do.
void MenuController::watch(const std::vector<Platform::Ref<Platform::SceneObject>>& panels,
                           Platform::ClassEvent<Platform::SceneObject&>& fadedIn,
                           Platform::ClassEvent<Platform::SceneObject&>& fadedOut) {
    for (const Platform::Ref<Platform::SceneObject>& panel : panels) {
        Platform::SceneObject* object = panel.get();
        if (!object) {
            Varnel::Tools::CommonTools::throwException<Platform::MissingReferenceException>(
                this, "a panel of " + sceneObject().name() + " is missing");
        }
        Fadeable* fadeable = fadeableOf(*object);
        if (!fadeable) {
            Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
                this, "the panel " + object->name() + " has no fadeable");
        }
        // The listeners keep a reference of their own and resolve it at each fade, so a panel that
        // no longer resolves raises nothing.
        const Platform::Ref<Platform::SceneObject> kept = panel;
        listeners_ += fadeable->getOnFadeIn().addListener(*this, [kept, &fadedIn] {
            if (Platform::SceneObject* shown = kept.get()) {
                fadedIn.raise(*shown);
            }
        });
        listeners_ += fadeable->getOnFadeOut().addListener(*this, [kept, &fadedOut] {
            if (Platform::SceneObject* hidden = kept.get()) {
                fadedOut.raise(*hidden);
            }
        });
    }
}

void MenuController::onStart() {
    // Without a pointer input system the back key is simply not connected; goBack can still be
    // called directly.
    if (auto* pointer = Platform::engine().findSystem<Platform::PointerInput>()) {
        listeners_ += pointer->backPressed.add(*this, [this] { goBack(); });
    }
}

void MenuController::fadeInMenu(const std::string& name) {
    fade(getMenuByName(name), true);
}
void MenuController::fadeOutMenu(const std::string& name) {
    fade(getMenuByName(name), false);
}
void MenuController::fadeInDialog(const std::string& name) {
    fade(getDialogByName(name), true);
}
void MenuController::fadeOutDialog(const std::string& name) {
    fade(getDialogByName(name), false);
}

Platform::SceneObject* MenuController::getMenuByName(const std::string& name) const {
    return findByName(menus, name);
}
Platform::SceneObject* MenuController::getDialogByName(const std::string& name) const {
    return findByName(dialogs, name);
}

std::vector<std::string> MenuController::fadedInPanelNames() const {
    std::vector<std::string> names;
    for (const auto* list : {&menus, &dialogs}) {
        for (const Platform::Ref<Platform::SceneObject>& panel : *list) {
            if (fadedIn(panel.get())) {
                names.push_back(panel->name());
            }
        }
    }
    return names;
}

// Panels that are faded out or have no BackAction are passed over rather than ending the search.
// With dialogs A and B both faded in and only A carrying a BackAction, B is skipped and A's action
// runs. At most one action runs per call.
bool MenuController::goBack() {
    for (const auto* list : {&dialogs, &menus}) {
        for (auto panel = list->rbegin(); panel != list->rend(); ++panel) {
            Platform::SceneObject* object = panel->get();
            BackAction* action = object ? object->getComponent<BackAction>() : nullptr;
            if (action && fadedIn(object)) {
                action->back();
                return true;
            }
        }
    }
    return false;
}

} // namespace Tessaro::UI
