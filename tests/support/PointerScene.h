#pragma once

#include "platform/Engine.h"
#include "platform/input/PointerInput.h"
#include "platform/rendering/Camera.h"

namespace TestSupport {

// The pointer path of a level on a 640 × 360 screen: physics, pointer input, the global input
// trigger, and a main camera looking down on the origin from behind whose rays only meet the
// trigger plane, so level geometry does not swallow presses.
struct PointerScene {
    Platform::PointerInput* pointer = nullptr;
    Platform::Camera* camera = nullptr;

    static PointerScene build(Platform::Engine& engine);
};

} // namespace TestSupport
