#pragma once

#include "platform/Transform.h"

namespace Tessaro::Effects {

// Writes one animated value into the chosen axes of a transform's position, rotation (Euler
// degrees) or local scale; the other axes keep their current value in the same space.
class AxisValueWriter {
public:
    AxisValueWriter() = delete;

    static void writePosition(Platform::Transform& target, bool local, bool x, bool y, bool z, float value);
    static void writeRotation(Platform::Transform& target, bool local, bool x, bool y, bool z, float value);
    static void writeScale(Platform::Transform& target, bool x, bool y, bool z, float value);
};

} // namespace Tessaro::Effects
