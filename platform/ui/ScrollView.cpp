/*
 * Turns drags and normalized positions into changes of the content's offset. The position is not
 * stored but worked out on each call from the laid-out viewport and content rectangles. A drag
 * goes through scrollBy to setAxis and adds to dragged_; onFrame makes that sum a speed and, once
 * the pointer is up, feeds the fading speed back through scrollBy as a glide.
 */
#include "platform/ui/ScrollView.h"

#include "platform/Engine.h"
#include "platform/input/PointerEventData.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void ScrollView::describe(Serialization::TypeBuilder<ScrollView>& type) {
    type.field("content", &ScrollView::content)
        .field("horizontal", &ScrollView::horizontal)
        .field("vertical", &ScrollView::vertical)
        .field("inertia", &ScrollView::inertia)
        .operation("setHorizontalNormalizedPosition", &ScrollView::setHorizontalNormalizedPosition)
        .operation("setVerticalNormalizedPosition", &ScrollView::setVerticalNormalizedPosition)
        .operation("stopMovement", &ScrollView::stopMovement);
}

namespace {
// The share of the glide speed left after one second; below minimumSpeed it stops.
constexpr float deceleration = 0.135f;
constexpr float minimumSpeed = 1.0f;
} // namespace

glm::vec2 ScrollView::overhang() const {
    const RectTransform* moved = content.get();
    if (!moved) {
        return glm::vec2(0.0f);
    }
    return moved->screenRect().size - Canvas::screenRectOf(sceneObject()).size;
}

glm::vec2 ScrollView::NormalizedPosition() const {
    const RectTransform* moved = content.get();
    if (!moved) {
        return glm::vec2(0.0f);
    }
    const ScreenRect view = Canvas::screenRectOf(sceneObject());
    const ScreenRect shown = moved->screenRect();
    const glm::vec2 over = shown.size - view.size;
    glm::vec2 position(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        // An axis without overhang reports 0, which also keeps the division below away from zero.
        if (over[axis] > 0.0f) {
            position[axis] = std::clamp((view.position[axis] - shown.position[axis]) / over[axis], 0.0f, 1.0f);
        }
    }
    return position;
}

void ScrollView::setAxis(int axis, float position) {
    RectTransform* moved = content.get();
    if (!moved) {
        return;
    }
    const ScreenRect view = Canvas::screenRectOf(sceneObject());
    const ScreenRect shown = moved->screenRect();
    const float over = shown.size[axis] - view.size[axis];
    if (over <= 0.0f) {
        return;
    }
    // With a viewport 200 wide at 100 and content 500 wide, position 0.5 wants the content's left
    // edge at 100 - 0.5 * 300 = -50. The difference is added to the offset, so anchors and pivot
    // need not be known here.
    const float wanted = view.position[axis] - std::clamp(position, 0.0f, 1.0f) * over;
    // The offset is in canvas units.
    moved->offset[axis] += (wanted - shown.position[axis]) / Canvas::scaleOf(moved->sceneObject());
}

void ScrollView::setNormalizedPosition(glm::vec2 position) {
    setAxis(0, position.x);
    setAxis(1, position.y);
}
void ScrollView::setHorizontalNormalizedPosition(float position) {
    setAxis(0, position);
}
void ScrollView::setVerticalNormalizedPosition(float position) {
    setAxis(1, position);
}

void ScrollView::scrollBy(glm::vec2 pixels) {
    const glm::vec2 over = overhang();
    const glm::vec2 now = NormalizedPosition();
    const bool allowed[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!allowed[axis] || over[axis] <= 0.0f) {
            velocity_[axis] = 0.0f;
            continue;
        }
        // Content dragged right or up shows more of its left or bottom part.
        const float wanted = now[axis] - pixels[axis] / over[axis];
        // setAxis clamps the position itself; the test here only ends the speed, so a glide does
        // not keep pushing against the edge.
        if (wanted <= 0.0f || wanted >= 1.0f) {
            velocity_[axis] = 0.0f; // an end stops a glide
        }
        setAxis(axis, wanted);
    }
}

void ScrollView::onPointerDown(PointerEventData&) {
    stopMovement();
    dragged_ = glm::vec2(0.0f);
    // Decided at the press: a drag begun while the control is off stays ignored even if it is
    // switched on midway.
    dragging_ = IsInteractable();
}

void ScrollView::onPointerDrag(PointerEventData& data) {
    if (!dragging_ || !IsInteractable()) {
        return;
    }
    // On a board in the world a drag moves the content as far as the pointer's ray moves on it.
    const glm::vec2 moved = Canvas::layoutDeltaOf(sceneObject(), data.position, data.delta);
    scrollBy(moved);
    dragged_ += moved;
}

void ScrollView::onPointerUp(PointerEventData&) {
    dragging_ = false;
}

void ScrollView::onFrame() {
    // Menus scroll while the game is paused: unscaled time.
    const float seconds = engine().time().unscaledDeltaTime();
    // Without elapsed time there is no speed to work out; dragged_ is kept for the next frame that
    // has some.
    if (seconds <= 0.0f) {
        return;
    }
    // Testing dragged_ too catches a release that came after the last frame's movement. A pointer
    // held still gives speed 0, so letting go then starts no glide.
    if (dragging_ || dragged_ != glm::vec2(0.0f)) {
        // The last frame's drag speed is the speed a release leaves behind.
        velocity_ = inertia ? dragged_ / seconds : glm::vec2(0.0f);
        dragged_ = glm::vec2(0.0f);
        return;
    }
    if (!inertia || velocity_ == glm::vec2(0.0f)) {
        return;
    }
    // The power makes the slowdown independent of the frame rate: a speed of 1000 falls to 135
    // after one second, however many frames it took.
    velocity_ *= std::pow(deceleration, seconds);
    if (glm::length(velocity_) < minimumSpeed) {
        stopMovement();
        return;
    }
    scrollBy(velocity_ * seconds);
}

} // namespace Platform
