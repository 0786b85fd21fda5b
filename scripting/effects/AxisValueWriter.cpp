/*
 * Reads a whole vector from the transform, replaces the chosen components and writes the vector
 * back.
 */
#include "scripting/effects/AxisValueWriter.h"

namespace Tessaro::Effects {

namespace {
// For a current vector of (1, 2, 3) with x and z chosen and a value of 9, the result is (9, 2, 9);
// with no axis chosen it comes back unchanged.
glm::vec3 merged(glm::vec3 current, bool x, bool y, bool z, float value) {
    if (x) {
        current.x = value;
    }
    if (y) {
        current.y = value;
    }
    if (z) {
        current.z = value;
    }
    return current;
}
} // namespace

void AxisValueWriter::writePosition(Platform::Transform& target, bool local, bool x, bool y, bool z, float value) {
    // Reading and writing must use the same space: mixing them would shift the axes not chosen
    // whenever a parent is moved.
    if (local) {
        target.setLocalPosition(merged(target.localPosition(), x, y, z, value));
    } else {
        target.setPosition(merged(target.position(), x, y, z, value));
    }
}

void AxisValueWriter::writeRotation(Platform::Transform& target, bool local, bool x, bool y, bool z, float value) {
    if (local) {
        target.setLocalEulerAngles(merged(target.localEulerAngles(), x, y, z, value));
    } else {
        target.setEulerAngles(merged(target.eulerAngles(), x, y, z, value));
    }
}

void AxisValueWriter::writeScale(Platform::Transform& target, bool x, bool y, bool z, float value) {
    target.setLocalScale(merged(target.localScale(), x, y, z, value));
}

} // namespace Tessaro::Effects
