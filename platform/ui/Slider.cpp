/*
 * Keeps a value inside its range and shows it through the anchors of the fill and handle. Pointer
 * events go through follow, which turns the point into a fraction of the track, then
 * setNormalizedValue and setValue. setValue is where listeners are told, after the value is stored
 * and shown, so they see the new state.
 */
#include "platform/ui/Slider.h"

#include "platform/input/PointerEventData.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform {

void Slider::describe(Serialization::TypeBuilder<Slider>& type) {
    type.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .operation("setValue", &Slider::setValue)
        .operation("setNormalizedValue", &Slider::setNormalizedValue);
}

float Slider::constrain(float wanted) const {
    // A range given high to low still holds the value between its ends (std::clamp would not).
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float result = std::clamp(wanted, low, high);
    if (wholeNumbers) {
        result = std::round(result);
    }
    return result;
}

void Slider::setValue(float wanted) {
    const float next = constrain(wanted);
    // An unchanged result stays silent, so dragging within one whole-number step raises no event.
    if (next == value) {
        return;
    }
    value = next;
    showValue();
    OnValueChanged().invoke(value);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) {
        return 0.0f;
    }
    // This works for a range given high to low as well: from 10 to 0, the value 8 gives -2 / -10 =
    // 0.2.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + std::clamp(fraction, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::setMinValue(float minimum) {
    minValue = minimum;
    // Shown before setValue, which returns early when the value still fits, although its place in
    // the range has moved.
    showValue();
    setValue(value);
}

void Slider::setMaxValue(float maximum) {
    maxValue = maximum;
    showValue();
    setValue(value);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers = whole;
    setValue(value);
}

void Slider::onCreate() {
    value = constrain(value);
    showValue();
}

void Slider::follow(glm::vec2 screenPoint) {
    if (!IsInteractable()) {
        return;
    }
    const ScreenRect track = Canvas::screenRectOf(sceneObject());
    // On a board in the world the pointer is followed where its ray meets the board.
    const std::optional<glm::vec2> at = Canvas::layoutPointOf(sceneObject(), screenPoint);
    // A track without width would divide by zero below, and a ray that misses the board leaves the
    // value as it was.
    if (track.size.x <= 0.0f || !at) {
        return;
    }
    // On a track 200 wide at 100, a press at 150 gives 0.25; points beyond the ends are clamped by
    // setNormalizedValue.
    setNormalizedValue((at->x - track.position.x) / track.size.x);
}

void Slider::onPointerDown(PointerEventData& data) {
    follow(data.position);
}
void Slider::onPointerDrag(PointerEventData& data) {
    follow(data.position);
}
void Slider::onPointerClick(PointerEventData& data) {
    follow(data.position);
}

void Slider::showValue() {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMax.x = fraction;
    }
    if (RectTransform* handle = handleRect.get()) {
        // Moving both anchors together keeps the handle's width, while the fill moves only its
        // right anchor and so stretches.
        handle->anchorMin.x = handle->anchorMax.x = fraction;
    }
}

} // namespace Platform
