#include "elements/ProgressBarFill.h"

#include "platform/serialization/TypeRegistry.h"

#include <algorithm>

namespace Tessaro::Game {

void ProgressBarFill::describe(Platform::Serialization::TypeBuilder<ProgressBarFill>& type) {
    type.field("fill", &ProgressBarFill::fill).operation("setProgress", &ProgressBarFill::setProgress);
}

void ProgressBarFill::setProgress(float fraction) {
    Platform::Transform* bar = fill.get();
    if (!bar) {
        return;
    }
    if (!measured_) {
        // The first value may come before the first frame; the full fill is the one the scene built.
        measured_ = true;
        fullScale_ = bar->localScale();
        fullPosition_ = bar->localPosition();
    }
    const float f = fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
    bar->setLocalScale({fullScale_.x * f, fullScale_.y, fullScale_.z});
    bar->setLocalPosition({fullPosition_.x - fullScale_.x * (1.0f - f) / 2.0f, fullPosition_.y, fullPosition_.z});
}

} // namespace Tessaro::Game
