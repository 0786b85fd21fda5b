#pragma once

#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/UIControl.h"

#include <glm/glm.hpp>

namespace Platform {

class RectTransform;

// A viewport (its own rectangle) onto a larger content rectangle that drags move. The normalized
// position says which part shows: x from 0 (left edge) to 1 (right edge), y from 0 (bottom) to 1
// (top); it stays within 0 to 1, and an axis whose content fits the viewport does not scroll.
// With inertia the content glides on after a flick and slows down. What lies outside the viewport
// is neither drawn nor hit.
class ScrollView : public UIControl {
public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;

    static void describe(Serialization::TypeBuilder<ScrollView>& type);

    glm::vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Moves the content; these work whether or not dragging along the axis is allowed.
    void setNormalizedPosition(glm::vec2 position);
    void setHorizontalNormalizedPosition(float position);
    void setVerticalNormalizedPosition(float position);
    // Pixels per second the content glides at (canvas units on a world-space canvas).
    glm::vec2 Velocity() const { return velocity_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }

    void onPointerDown(PointerEventData& data) override;
    void onPointerDrag(PointerEventData& data) override;
    void onPointerUp(PointerEventData& data) override;

protected:
    void onFrame() override;

private:
    // Per axis: how far the content overhangs the viewport, in pixels (0 or less: no scrolling).
    glm::vec2 overhang() const;
    void setAxis(int axis, float position);
    // Moves the content by pixels on the allowed axes, stopping at the ends.
    void scrollBy(glm::vec2 pixels);

    bool dragging_ = false;
    glm::vec2 dragged_{0.0f}; // layout units dragged since the last frame
    glm::vec2 velocity_{0.0f};
};

} // namespace Platform
