#include "platform/ui/Canvas.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIControl.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void Canvas::describe(Serialization::TypeBuilder<Canvas>& type) {
    type.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

namespace {

// What an object hands down to the objects below it while a canvas is walked.
struct Inherited {
    ScreenRect rect;
    ScreenRect clip;
    float scale = 1;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void collect(const SceneObject& object, Inherited state, std::vector<UIElement>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        state.rect = state.clip = canvas->pixelRect();
        state.scale = canvas->scaleFactor();
    } else if (const RectTransform* layout = object.getComponent<RectTransform>()) {
        state.rect = layout->resolve(state.rect, state.scale);
    }
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (group->enabled()) {
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    for (Graphic* graphic : object.getComponents<Graphic>()) {
        if (graphic->enabled()) {
            out.push_back(
                {graphic, state.rect, state.clip, state.scale, state.alpha, state.interactable, state.blocksRaycasts});
        }
    }
    if (const ScrollView* view = object.getComponent<ScrollView>(); view && view->enabled()) {
        state.clip = state.clip.intersection(state.rect);
    }
    for (const auto& child : object.children()) {
        collect(*child, state, out);
    }
}

// The objects from this one up to (not including) the nearest canvas's object, and that canvas.
const Canvas* chainToCanvas(const SceneObject& object, std::vector<const SceneObject*>& chain) {
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (const Canvas* canvas = at->getComponent<Canvas>()) {
            return canvas;
        }
        chain.push_back(at);
    }
    return nullptr;
}

} // namespace

float Canvas::scaleFactor() const {
    const glm::vec2 screen = Screen::size();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blended in log space, so a screen twice as wide and half as high keeps scale 1 at 0.5.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

ScreenRect Canvas::pixelRect() const {
    return {glm::vec2(0.0f), Screen::size()};
}

std::vector<UIElement> Canvas::elements() const {
    std::vector<UIElement> out;
    if (isActiveAndEnabled()) {
        collect(sceneObject(), Inherited{}, out);
    }
    return out;
}

std::vector<UIElement> Canvas::allElements() {
    std::vector<UIElement> out;
    for (const Canvas* canvas : engine().findObjectsOfType<Canvas>()) {
        const SceneObject* parent = canvas->sceneObject().parent();
        if (!canvas->enabled() || (parent && parent->getComponentInParent<Canvas>())) {
            continue; // a canvas inside another is drawn with it
        }
        collect(canvas->sceneObject(), Inherited{}, out);
    }
    return out;
}

SceneObject* Canvas::raycast(glm::vec2 point) {
    const std::vector<UIElement> elements = allElements();
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->rect.contains(point) ||
            !it->clip.contains(point)) {
            continue;
        }
        SceneObject& hit = it->graphic->sceneObject();
        for (SceneObject* at = &hit; at; at = at->parent()) {
            if (const UIControl* control = at->getComponent<UIControl>(); control && control->enabled()) {
                return at;
            }
            if (at->getComponent<Canvas>()) {
                break;
            }
        }
        return &hit;
    }
    return nullptr;
}

ScreenRect Canvas::screenRectOf(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = chainToCanvas(object, chain);
    ScreenRect rect = canvas ? canvas->pixelRect() : ScreenRect{glm::vec2(0.0f), Screen::size()};
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (const RectTransform* layout = (*it)->getComponent<RectTransform>()) {
            rect = layout->resolve(rect, scale);
        }
    }
    return rect;
}

float Canvas::scaleOf(const SceneObject& object) {
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

} // namespace Platform
