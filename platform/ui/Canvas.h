#pragma once

#include "platform/Component.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/ScreenRect.h"

#include <glm/glm.hpp>

#include <vector>

namespace Platform {

class Graphic;
class SceneObject;

// One graphic as it is drawn and hit this frame: its rectangle, the scroll views' viewports above
// it, and what the canvas groups above it say.
struct UIElement {
    Graphic* graphic = nullptr;
    ScreenRect rect;
    ScreenRect clip; // drawing and hits stay inside it
    float scale = 1; // canvas units to pixels
    float alpha = 1; // the product of the groups' alphas
    bool interactable = true;
    bool blocksRaycasts = true;
};

// The root of a screen-space user interface: it covers the whole screen and lays out the objects
// below it. Sizes are given for the reference resolution and scaled to the screen by a blend of the
// width and height ratios (0 follows the width, 1 the height), so a layout keeps its proportions
// on phones of any shape.
//
// Bad input: the user interface refuses nothing, with no error and no log line. Values given to
// controls are clamped into their range (slider values, scroll positions, matchWidthOrHeight), and
// a reference resolution or screen without area lays out at scale 1; but not-a-number is not
// caught and goes on into the layout (a slider even reports it to its listeners).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;

    static void describe(Serialization::TypeBuilder<Canvas>& type);

    float scaleFactor() const;
    ScreenRect pixelRect() const;

    // Every active graphic of this canvas in drawing order: depth first, parents under their
    // children and earlier siblings under later ones.
    std::vector<UIElement> elements() const;
    // Those of every active canvas, in scene order (a later canvas draws on top).
    static std::vector<UIElement> allElements();
    // The object that takes a press at a screen point: the topmost graphic there that takes hits,
    // or the nearest control above it; nullptr when no user interface is there.
    static SceneObject* raycast(glm::vec2 point);
    // An object's rectangle, laid out from the nearest canvas above it (the whole screen at scale 1
    // when there is none).
    static ScreenRect screenRectOf(const SceneObject& object);
    // Canvas units to pixels for an object: the nearest canvas's scale factor, else 1.
    static float scaleOf(const SceneObject& object);
};

} // namespace Platform
