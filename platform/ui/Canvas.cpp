/*
 * Lays out user interface trees, lists their graphics in drawing order and finds what lies under a
 * screen point. One walk, collect(), hands rectangle, clip, scale and group settings from parent
 * to child and yields a flat list whose later entries lie on top; topmostAt() reads it backwards.
 * Screen canvases lay out in pixels, while a world-space board uses its reference resolution and
 * layoutToWorldMatrix() places that in the scene, so pointer positions reach it through a camera
 * ray and intersect(). The outermost canvas decides which kind applies.
 */
#include "platform/ui/Canvas.h"

#include "platform/EnabledList.h"
#include "platform/Engine.h"
#include "platform/Layers.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Screen.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIControl.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Platform {

void Canvas::describe(Serialization::TypeBuilder<Canvas>& type) {
    type.field("renderMode", &Canvas::renderMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("unitsPerMeter", &Canvas::unitsPerMeter)
        .field("faceCamera", &Canvas::faceCamera)
        .field("worldCamera", &Canvas::worldCamera)
        .operation("setFaceCamera", &Canvas::setFaceCamera);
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
    const Canvas* canvas = nullptr; // the outermost one met
};

// The layout of one object inside what its parent handed down: a canvas starts a layout of its own
// (one inside a world-space board only stands for a rectangle filling its parent's), anything else
// with a rectangle takes its place in its parent's.
void enter(const SceneObject& object, Inherited& state) {
    const Canvas* canvas = object.getComponent<Canvas>();
    if (canvas && !(state.canvas && state.canvas->isWorldSpace())) {
        // The clip restarts together with the rectangle, so a canvas nested in a screen canvas is
        // not cut by a scroll view above it.
        state.rect = state.clip = canvas->pixelRect();
        state.scale = canvas->scaleFactor();
        if (!state.canvas) {
            state.canvas = canvas;
        }
    } else if (const RectTransform* layout = object.getComponent<RectTransform>()) {
        state.rect = layout->resolve(state.rect, state.scale);
    }
}

// The state comes in by value: what an object changes reaches its own graphics and descendants but
// not its siblings. An inactive object ends the walk for its whole subtree, while a disabled
// graphic drops only itself.
void collect(const SceneObject& object, Inherited state, std::vector<UIElement>& out) {
    if (!object.activeInHierarchy()) {
        return;
    }
    enter(object, state);
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (group->enabled()) {
            // Groups multiply down the tree, so 0.5 inside 0.5 gives 0.25. They are applied before
            // the graphics below, so a group also affects its own object.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
    }
    for (Graphic* graphic : object.getComponents<Graphic>()) {
        if (graphic->enabled()) {
            out.push_back({graphic, state.rect, state.clip, state.scale, state.alpha, state.interactable,
                           state.blocksRaycasts, state.canvas});
        }
    }
    if (const ScrollView* view = object.getComponent<ScrollView>(); view && view->enabled()) {
        // Narrowed only after the object's own graphics are listed, so the view clips its content
        // and not its own background. Nested views intersect, so the clip can only shrink.
        state.clip = state.clip.intersection(state.rect);
    }
    for (const auto& child : object.children()) {
        collect(*child, state, out);
    }
}

// The objects from the outermost canvas's object down to this one; every ancestor when no canvas
// is above it.
std::vector<const SceneObject*> chainFromCanvas(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    std::size_t outermost = 0;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        chain.push_back(at);
        if (at->getComponent<Canvas>()) {
            // The size after the push is the length that ends with this canvas. For object, panel,
            // canvas, holder it is 3, so the resize drops the holder, and reversing gives canvas,
            // panel, object.
            outermost = chain.size();
        }
    }
    if (outermost > 0) {
        chain.resize(outermost);
    }
    std::reverse(chain.begin(), chain.end());
    return chain;
}

bool isOutermost(const Canvas& canvas) {
    // The search starts at the parent so that the canvas itself is left out of it.
    const SceneObject* parent = canvas.sceneObject().parent();
    return !parent || !parent->getComponentInParent<Canvas>();
}

// The topmost graphic at a layout point that takes hits, handed to the nearest control above it.
SceneObject* topmostAt(const std::vector<UIElement>& elements, glm::vec2 point) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        // The interactable flag is not tested here: a graphic that cannot be used still takes the
        // hit and covers what lies beneath it.
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->rect.contains(point) ||
            !it->clip.contains(point)) {
            continue;
        }
        SceneObject& hit = it->graphic->sceneObject();
        for (SceneObject* at = &hit; at; at = at->parent()) {
            if (const UIControl* control = at->getComponent<UIControl>(); control && control->enabled()) {
                return at;
            }
            // Tested after the control, so a control on the canvas's own object still counts, but
            // the climb does not go past that canvas. With no enabled control on the way, the
            // graphic's own object is returned.
            if (at->getComponent<Canvas>()) {
                break;
            }
        }
        return &hit;
    }
    return nullptr;
}

} // namespace

float Canvas::scaleFactor() const {
    if (isWorldSpace()) {
        return 1.0f;
    }
    const glm::vec2 screen = Screen::size();
    // Sizes of zero or less have no usable logarithm, so they fall back to scale 1.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
    }
    // Blended in log space, so a screen twice as wide and half as high keeps scale 1 at 0.5.
    const float byWidth = std::log2(screen.x / referenceResolution.x);
    const float byHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 800 by 600 and a screen of 1600 by 600, byWidth is 1 and byHeight is 0:
    // match 0 gives 2, match 1 gives 1, and match 0.5 gives about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

ScreenRect Canvas::pixelRect() const {
    if (isWorldSpace()) {
        return {glm::vec2(0.0f), referenceResolution};
    }
    return {glm::vec2(0.0f), Screen::size()};
}

void Canvas::setWorldCamera(Camera* camera) {
    worldCamera = Ref<Camera>(camera);
}

// A camera of the canvas's own counts only while active and enabled; otherwise the main camera
// steps in. Callers must still handle null.
Camera* Canvas::eventCamera() const {
    if (Camera* own = worldCamera.get(); own && own->isActiveAndEnabled()) {
        return own;
    }
    return Camera::main();
}

glm::mat4 Canvas::layoutToWorldMatrix() const {
    const Transform& placed = transform();
    glm::mat4 board = placed.localToWorldMatrix();
    if (const Camera* camera = faceCamera ? eventCamera() : nullptr) {
        // Facing swaps in the camera's rotation and keeps the board's position and scale, so the
        // board lies parallel to the view plane instead of turning towards the camera's position.
        board = glm::translate(glm::mat4(1.0f), placed.position()) * glm::mat4_cast(camera->transform().rotation()) *
                glm::scale(glm::mat4(1.0f), placed.lossyScale());
    }
    const float metres = 1.0f / unitsPerMeter;
    // Points are first shifted by half the resolution, then scaled to metres, which puts the
    // middle of the layout at the transform's position. With 800 by 600 at 100 units per metre,
    // (400, 300) lands on the origin and (0, 0) on (-4, -3) in the board's own space.
    return glm::translate(glm::scale(board, glm::vec3(metres, metres, 1.0f)),
                          glm::vec3(-0.5f * referenceResolution, 0.0f));
}

std::optional<Canvas::PlaneHit> Canvas::intersect(const Ray& ray) const {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(unitsPerMeter > 0.0f) || !std::isfinite(unitsPerMeter)) {
        return std::nullopt;
    }
    const glm::mat4 toWorld = layoutToWorldMatrix();
    // Columns 0 and 1 are the world steps for one layout unit along x and y; column 3, used below,
    // is where layout point (0, 0) lies.
    const glm::vec3 across(toWorld[0]);
    const glm::vec3 up(toWorld[1]);
    // Its length is the area of one layout unit square, so the parallel test below is made
    // relative to it and works for small boards too. A board scaled to nothing gives length 0 and
    // fails that test.
    const glm::vec3 normal = glm::cross(across, up);
    const float along = glm::dot(normal, ray.direction);
    // Near-parallel rays would meet the plane far off, at a point rounding makes meaningless.
    if (!(std::abs(along) > 1e-6f * glm::length(normal))) {
        return std::nullopt;
    }
    const glm::vec3 corner(toWorld[3]);
    const float distance = glm::dot(normal, corner - ray.origin) / along;
    // A negative distance means the plane lies behind the ray's start.
    if (!(distance >= 0.0f) || !std::isfinite(distance)) {
        return std::nullopt;
    }
    // The plane's own axes need not be square to each other (a board under a skewing parent).
    const glm::vec3 local = glm::inverse(glm::mat3(across, up, normal)) * (ray.pointAt(distance) - corner);
    // The point may lie outside the board's rectangle; limiting it is left to the caller.
    return PlaneHit{glm::vec2(local), distance};
}

// Measures how large one layout unit appears at the board's centre, or 0 when the centre is not in
// front of the camera or the result is not finite.
float Canvas::screenPixelsPerUnit(const Camera& camera) const {
    const glm::mat4 toWorld = layoutToWorldMatrix();
    const glm::vec3 centre(toWorld * glm::vec4(0.5f * referenceResolution, 0.0f, 1.0f));
    const Transform& eye = camera.transform();
    const float depth = glm::dot(centre - eye.position(), eye.forward());
    const float halfHeight = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    if (!(depth > 0.0f) || !(halfHeight > 0.0f)) {
        return 0.0f;
    }
    // The view is 2 * halfHeight * depth metres high at that depth. At a 90 degree field of view
    // and depth 5 that is 10 metres, so a pixelRect().w of 1000 gives 100 pixels per metre.
    const float pixelsPerMetre = camera.pixelRect().w / (2.0f * halfHeight * depth);
    // The geometric mean evens out a stretched board: axes of 0.01 and 0.04 metres per unit count
    // as 0.02.
    const float metresPerUnit = std::sqrt(glm::length(glm::vec3(toWorld[0])) * glm::length(glm::vec3(toWorld[1])));
    const float pixels = pixelsPerMetre * metresPerUnit;
    return std::isfinite(pixels) ? pixels : 0.0f;
}

std::optional<Bounds> Canvas::worldBounds() const {
    if (!(unitsPerMeter > 0.0f) || !std::isfinite(unitsPerMeter)) {
        return std::nullopt;
    }
    const glm::mat4 toWorld = layoutToWorldMatrix();
    // Starting from inverted infinities lets the first corner set both limits. All four corners
    // are needed because a turned board can have its extremes at any of them.
    glm::vec3 low(INFINITY);
    glm::vec3 high(-INFINITY);
    for (const glm::vec2 corner : {glm::vec2(0.0f), glm::vec2(referenceResolution.x, 0.0f),
                                   glm::vec2(0.0f, referenceResolution.y), referenceResolution}) {
        const glm::vec3 at(toWorld * glm::vec4(corner, 0.0f, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return Bounds::fromMinMax(low, high);
}

std::vector<UIElement> Canvas::elements() const {
    std::vector<UIElement> out;
    if (isActiveAndEnabled()) {
        // The walk begins with a fresh state, so groups and clips above this canvas have no effect
        // on the list.
        collect(sceneObject(), Inherited{}, out);
    }
    return out;
}

namespace {

// Where an object comes in the walk of every scene: its scene's place, then its place among its
// siblings at each level from the root down.
std::vector<std::size_t> walkPlace(const SceneObject& object, const std::vector<Scene*>& scenes) {
    std::vector<std::size_t> place;
    const SceneObject* at = &object;
    // For a root object up is null, so its place is taken from the scene's root list, and the loop
    // then ends.
    for (const SceneObject* up = at->parent(); at; at = up, up = up ? up->parent() : nullptr) {
        const auto& siblings = up ? up->children() : at->scene()->roots();
        const auto found = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == at; });
        place.push_back(static_cast<std::size_t>(found - siblings.begin()));
    }
    const auto scene = std::find(scenes.begin(), scenes.end(), object.scene());
    place.push_back(static_cast<std::size_t>(scene - scenes.begin()));
    // Collected from the leaf up, so it is turned round to compare scene first. The first child of
    // the third root in the second scene gets {1, 2, 0}; its parent's {1, 2} is a prefix and sorts
    // before it.
    std::reverse(place.begin(), place.end());
    return place;
}

struct CanvasOrder {
    // All bits set, so that the first comparison with the list's change counter is meant to differ
    // and force a sort.
    std::uint64_t changes = ~std::uint64_t{0};
    std::vector<Canvas*> sorted;
};

} // namespace

void Canvas::joinPasses(Engine& engine, bool joined) {
    EnabledList<Canvas>& canvases = engine.service<EnabledList<Canvas>>();
    joined ? canvases.add(*this) : canvases.remove(*this);
}

// Sorts again only when the list's change counter has moved. The result refers to the engine's
// shared cache, which a later call may rewrite, so it should not be held on to.
const std::vector<Canvas*>& Canvas::enabledCanvases() {
    Engine& owner = engine();
    const EnabledList<Canvas>& canvases = owner.service<EnabledList<Canvas>>();
    CanvasOrder& order = owner.service<CanvasOrder>();
    if (order.changes != canvases.changes()) {
        order.changes = canvases.changes();
        const std::vector<Scene*> scenes = owner.scenes().allScenes();
        std::vector<std::pair<std::vector<std::size_t>, Canvas*>> placed;
        for (Canvas* canvas : canvases.items()) {
            placed.emplace_back(walkPlace(canvas->sceneObject(), scenes), canvas);
        }
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        order.sorted.clear();
        for (const auto& [place, canvas] : placed) {
            order.sorted.push_back(canvas);
        }
    }
    return order.sorted;
}

// Joins the lists of the outermost screen canvases in scene order, so a later canvas lies above an
// earlier one. Checking enabled() is enough here, because collect() drops inactive objects itself.
std::vector<UIElement> Canvas::allElements() {
    std::vector<UIElement> out;
    for (const Canvas* canvas : enabledCanvases()) {
        // A canvas inside another is drawn with it; world-space boards are drawn in the scene.
        if (canvas->enabled() && isOutermost(*canvas) && !canvas->isWorldSpace()) {
            collect(canvas->sceneObject(), Inherited{}, out);
        }
    }
    return out;
}

std::vector<const Canvas*> Canvas::worldCanvases() {
    std::vector<const Canvas*> out;
    for (const Canvas* canvas : enabledCanvases()) {
        if (canvas->isActiveAndEnabled() && isOutermost(*canvas) && canvas->isWorldSpace()) {
            out.push_back(canvas);
        }
    }
    return out;
}

SceneObject* Canvas::raycast(glm::vec2 point) {
    return topmostAt(allElements(), point);
}

std::optional<CanvasRaycastHit> Canvas::raycastWorld(glm::vec2 screenPoint) {
    std::optional<CanvasRaycastHit> nearest;
    for (const Canvas* canvas : worldCanvases()) {
        Camera* camera = canvas->eventCamera();
        // A board is skipped when it has no camera, or when its layer is missing from the camera's
        // event mask.
        if (!camera || (camera->eventMask & Layers::maskOf(canvas->sceneObject().layer())) == 0) {
            continue;
        }
        const Ray ray = camera->screenPointToRay(screenPoint);
        const std::optional<PlaneHit> on = canvas->intersect(ray);
        // Boards farther than the best hit are dropped before their elements are walked; at equal
        // distance the later canvas wins.
        if (!on || (nearest && on->distance > nearest->distance)) {
            continue;
        }
        SceneObject* target = topmostAt(canvas->elements(), on->layoutPoint);
        // Where no graphic takes the hit, the board lets the pointer through to boards behind it.
        if (!target) {
            continue;
        }
        const glm::mat4 toWorld = canvas->layoutToWorldMatrix();
        glm::vec3 normal = glm::normalize(glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1])));
        // Flipped where needed so that the reported normal points back against the ray, whichever
        // side of the board was hit.
        if (glm::dot(normal, ray.direction) > 0.0f) {
            normal = -normal;
        }
        nearest =
            CanvasRaycastHit{target, canvas, camera, on->layoutPoint, ray.pointAt(on->distance), normal, on->distance};
    }
    return nearest;
}

// Repeats the steps of collect() through enter(), but along one chain of ancestors and without
// looking at active states. The whole screen is the starting rectangle when no canvas is above.
ScreenRect Canvas::screenRectOf(const SceneObject& object) {
    Inherited state;
    state.rect = {glm::vec2(0.0f), Screen::size()};
    for (const SceneObject* at : chainFromCanvas(object)) {
        enter(*at, state);
    }
    return state.rect;
}

float Canvas::scaleOf(const SceneObject& object) {
    // Canvases nested in a world-space board do not start a layout of their own, so the board's
    // scale of 1 holds. Under a screen canvas the nearest canvas sets the scale, as in enter().
    if (const Canvas* root = rootOf(object); root && root->isWorldSpace()) {
        return 1.0f;
    }
    const Canvas* canvas = object.getComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

const Canvas* Canvas::rootOf(const SceneObject& object) {
    const Canvas* outermost = nullptr;
    for (const SceneObject* at = &object; at; at = at->parent()) {
        if (const Canvas* canvas = at->getComponent<Canvas>()) {
            // Overwritten on the way up, so the last canvas met, the outermost, remains; the
            // object's own canvas counts too.
            outermost = canvas;
        }
    }
    return outermost;
}

std::optional<glm::vec2> Canvas::layoutPointOf(const SceneObject& object, glm::vec2 screenPoint) {
    const Canvas* canvas = rootOf(object);
    if (!canvas || !canvas->isWorldSpace()) {
        // Screen layouts already use screen pixels, so the point needs no conversion.
        return screenPoint;
    }
    const Camera* camera = canvas->eventCamera();
    if (!camera) {
        return std::nullopt;
    }
    const std::optional<PlaneHit> on = canvas->intersect(camera->screenPointToRay(screenPoint));
    if (!on) {
        return std::nullopt;
    }
    return on->layoutPoint;
}

// Converts a pointer movement that ended at position. Perspective makes its length depend on where
// it happens, so both ends are projected and subtracted: if (110, 50) and (100, 50) land at layout
// x 420 and 400, a delta of 10 pixels becomes 20 units.
glm::vec2 Canvas::layoutDeltaOf(const SceneObject& object, glm::vec2 position, glm::vec2 delta) {
    if (const Canvas* root = rootOf(object); !root || !root->isWorldSpace()) {
        return delta;
    }
    const std::optional<glm::vec2> to = layoutPointOf(object, position);
    const std::optional<glm::vec2> from = layoutPointOf(object, position - delta);
    // If either end misses the board's plane, the movement counts as zero.
    return to && from ? *to - *from : glm::vec2(0.0f);
}

} // namespace Platform
