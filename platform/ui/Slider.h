#pragma once

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/UIControl.h"

#include <glm/glm.hpp>

#include <memory>

namespace Platform {

class RectTransform;

// A value between minValue and maxValue, set by code or by pressing and dragging along the
// slider's rectangle (left is minValue, right maxValue; on a world-space canvas the pointer is where
// its ray meets the board). The fill stretches from its left anchor to the value and the handle's
// anchors follow the value, both inside their parents.
class Slider : public UIControl {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
    std::unique_ptr<SceneEvent<float>> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    static void describe(Serialization::TypeBuilder<Slider>& type);

    SceneEvent<float>& OnValueChanged() { return createdOnFirstUse(onValueChanged); }
    float Value() const { return value; }
    // Clamped into the range (and rounded with wholeNumbers); raises onValueChanged when the
    // value changes, whether a user or code set it.
    void setValue(float wanted);
    // Where the value sits in the range, 0 to 1 (0 when the range is empty).
    float NormalizedValue() const;
    void setNormalizedValue(float fraction);
    // These keep the value inside the new range, raising onValueChanged when it has to move.
    void setMinValue(float minimum);
    void setMaxValue(float maximum);
    void setWholeNumbers(bool whole);

    void onPointerDown(PointerEventData& data) override;
    void onPointerDrag(PointerEventData& data) override;
    void onPointerClick(PointerEventData& data) override;

protected:
    // A value from the scene file is brought into its range quietly.
    void onCreate() override;
    // The fill and handle set after creation follow the value from the first frame on.
    void onStart() override { showValue(); }

private:
    float constrain(float wanted) const;
    void follow(glm::vec2 screenPoint);
    void showValue();
};

} // namespace Platform
