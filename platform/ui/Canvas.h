#pragma once

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/Ray.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/CanvasRenderMode.h"
#include "platform/ui/ScreenRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace Platform {

class Camera;
class Canvas;
class Graphic;
class SceneObject;

// One graphic as it is drawn and hit this frame: its rectangle, the scroll views' viewports above
// it, and what the canvas groups above it say. Rectangles are in the layout space of its canvas:
// screen pixels on a screen-space canvas, canvas units from the board's bottom-left corner on a
// world-space one.
struct UIElement {
    Graphic* graphic = nullptr;
    ScreenRect rect;
    ScreenRect clip; // drawing and hits stay inside it
    float scale = 1; // canvas units to layout units
    float alpha = 1; // the product of the groups' alphas
    bool interactable = true;
    bool blocksRaycasts = true;
    const Canvas* canvas = nullptr; // the outermost canvas above it
};

// Where a camera's pointer ray met a graphic of a world-space canvas.
struct CanvasRaycastHit {
    SceneObject* sceneObject = nullptr; // the control that takes the press, else the graphic's object
    const Canvas* canvas = nullptr;
    Camera* camera = nullptr;    // whose ray it was
    glm::vec2 layoutPoint{0.0f}; // canvas units from the board's bottom-left corner
    glm::vec3 worldPosition{0.0f};
    glm::vec3 worldNormal{0.0f}; // of the board, towards the camera
    float distance = 0.0f;       // along the ray, from the camera
};

// The root of a user interface, laying out the objects below it.
//
// Screen space (the default): it covers the whole screen. Sizes are given for the reference
// resolution and scaled to the screen by a blend of the width and height ratios (0 follows the
// width, 1 the height), so a layout keeps its proportions on phones of any shape.
//
// World space: a flat board standing in the level, referenceResolution canvas units in size,
// unitsPerMeter of them to a world metre (one block), centred on its object and placed by its
// object's transform, its face read looking along the object's forward (+Z). With faceCamera it
// keeps its object's position and scale but turns with the camera, so it always faces the player.
// The scene hides it where blocks stand in front of it; pointer rays from its camera (worldCamera,
// else the main camera) reach its controls, nearer ones first, blocks and boards sorted by distance.
// A canvas inside another is part of the outer one's layout.
//
// Bad input: the user interface refuses nothing, with no error and no log line. Values given to
// controls are clamped into their range (slider values, scroll positions, matchWidthOrHeight), and
// a reference resolution or screen without area lays out at scale 1; a world-space canvas whose
// unitsPerMeter is not a positive number, or whose object is scaled flat, has no size and is
// neither drawn nor hit; but not-a-number elsewhere is not caught and goes on into the layout (a
// slider even reports it to its listeners).
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float unitsPerMeter = 100.0f;
    bool faceCamera = false;
    Ref<Camera> worldCamera;

    static void describe(Serialization::TypeBuilder<Canvas>& type);

    bool isWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    void setFaceCamera(bool value) { faceCamera = value; }
    void setWorldCamera(Camera* camera);
    // Canvas units to layout units: the fit to the screen, or 1 on a world-space canvas.
    float scaleFactor() const;
    // The rectangle it lays out in: the whole screen, or the board in canvas units.
    ScreenRect pixelRect() const;

    // World space. The camera whose rays reach it and that it turns to face: worldCamera while it
    // is active and enabled, else the main camera.
    Camera* eventCamera() const;
    // Canvas units from the board's bottom-left corner (z = 0) to the world.
    glm::mat4 layoutToWorldMatrix() const;
    // Where a ray meets the board's plane, inside the board or not; none for a ray that runs along
    // the plane or away from it, or a canvas without size.
    struct PlaneHit {
        glm::vec2 layoutPoint{0.0f};
        float distance = 0.0f;
    };
    std::optional<PlaneHit> intersect(const Ray& ray) const;
    // Screen pixels one canvas unit covers at the board's centre as the camera sees it (0 behind
    // it); texts are drawn at that size.
    float screenPixelsPerUnit(const Camera& camera) const;
    // The world box around the board; none for a canvas without size.
    std::optional<Bounds> worldBounds() const;

    // Every active graphic of this canvas in drawing order: depth first, parents under their
    // children and earlier siblings under later ones.
    std::vector<UIElement> elements() const;
    // Those of every active screen-space canvas, in scene order (a later canvas draws on top).
    static std::vector<UIElement> allElements();
    // Every active, enabled world-space canvas that is not inside another, in scene order.
    static std::vector<const Canvas*> worldCanvases();
    // The object that takes a press at a screen point on the screen-space canvases: the topmost
    // graphic there that takes hits, or the nearest control above it; nullptr when no user
    // interface is there.
    static SceneObject* raycast(glm::vec2 point);
    // The same on the world-space canvases, through each one's camera: the nearest board whose
    // graphic there takes hits (boards at one distance: the later one).
    static std::optional<CanvasRaycastHit> raycastWorld(glm::vec2 screenPoint);
    // An object's rectangle, laid out from the outermost canvas above it (the whole screen at
    // scale 1 when there is none), in that canvas's layout space.
    static ScreenRect screenRectOf(const SceneObject& object);
    // Canvas units to layout units for an object: its canvas's scale factor, else 1.
    static float scaleOf(const SceneObject& object);
    // A screen point in the layout space of an object's canvas: the point itself on the screen, or
    // where the camera's ray through it meets a world-space board (none when it misses the plane).
    static std::optional<glm::vec2> layoutPointOf(const SceneObject& object, glm::vec2 screenPoint);
    // A pointer's move in that space, from position - delta to position (zero when either misses).
    static glm::vec2 layoutDeltaOf(const SceneObject& object, glm::vec2 position, glm::vec2 delta);
    // The outermost canvas on the object or above it, or nullptr.
    static const Canvas* rootOf(const SceneObject& object);
    // Every active, enabled canvas in scene order, from the engine's list of them: no scene walk.
    // The order is worked out again when a canvas is enabled or disabled (not when one is moved
    // under another parent while enabled).
    static const std::vector<Canvas*>& enabledCanvases();

protected:
    void joinPasses(Engine& engine, bool joined) final;
};

} // namespace Platform
