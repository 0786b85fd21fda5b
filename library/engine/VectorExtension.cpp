/*
 * Normalises vectors, takes absolute components and picks the highest, the lowest or the
 * largest-magnitude component. The 2D and 3D picking forms pad the vector to four components and
 * pass the real count on, so one loop per question serves each size. That loop checks the count
 * before it indexes the vector, then keeps a running best that only a strictly better component
 * replaces.
 */
#include "library/engine/VectorExtension.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <cmath>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>

namespace Varnel::Engine {

namespace {

// A 4D vector has four components to look at; anything else would read past it.
void checkLength(int n) {
    // Both ends are allowed: 0 means the loop is not entered, and 4 reads up to index 3.
    if (n < 0 || n > 4) {
        Tools::CommonTools::throwException<Platform::ArgumentException>(
            "VectorExtension", fmt::format("length {0} is outside 0 to 4.", n));
    }
}

} // namespace

glm::vec2 VectorExtension::toUnitVector(const glm::vec2& v) {
    // Divides each component by the Euclidean length: (3, 4) has length 5 and gives (0.6, 0.8).
    return v / glm::length(v);
}
glm::vec3 VectorExtension::toUnitVector(const glm::vec3& v) {
    return v / glm::length(v);
}
glm::vec4 VectorExtension::toUnitVector(const glm::vec4& v) {
    return v / glm::length(v);
}

glm::vec2 VectorExtension::toAbsComponents(const glm::vec2& v) {
    return glm::abs(v);
}
glm::vec3 VectorExtension::toAbsComponents(const glm::vec3& v) {
    return glm::abs(v);
}
glm::vec4 VectorExtension::toAbsComponents(const glm::vec4& v) {
    return glm::abs(v);
}

float VectorExtension::getHighestComponent(const glm::vec2& v) {
    // The padding zeros lie beyond the count of 2, so (-3, -1) gives -1; with a count of 4 a zero
    // would win.
    return getHighestComponent(glm::vec4(v, 0, 0), 2);
}
float VectorExtension::getHighestComponent(const glm::vec3& v) {
    return getHighestComponent(glm::vec4(v, 0), 3);
}
float VectorExtension::getHighestComponent(const glm::vec4& v) {
    return getHighestComponent(v, 4);
}

float VectorExtension::getHighestComponent(const glm::vec4& v, int n) {
    checkLength(n);
    float highest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        // Comparisons with NaN are false, so a NaN component is passed over; if all are NaN, the
        // starting -infinity comes back.
        if (v[i] > highest) {
            highest = v[i];
        }
    }
    return highest;
}

float VectorExtension::getHighestAbsComponent(const glm::vec2& v) {
    return getHighestAbsComponent(glm::vec4(v, 0, 0), 2);
}
float VectorExtension::getHighestAbsComponent(const glm::vec3& v) {
    return getHighestAbsComponent(glm::vec4(v, 0), 3);
}
float VectorExtension::getHighestAbsComponent(const glm::vec4& v) {
    return getHighestAbsComponent(v, 4);
}

float VectorExtension::getHighestAbsComponent(const glm::vec4& v, int n) {
    checkLength(n);
    float highest = 0.0f;
    for (int i = 0; i < n; ++i) {
        // Compares magnitudes but stores the signed component: for (2, -5, 5) highest becomes 2,
        // then -5, and the final 5 does not replace it.
        if (std::fabs(v[i]) > std::fabs(highest)) {
            highest = v[i];
        }
    }
    return highest;
}

float VectorExtension::getLowestComponent(const glm::vec2& v) {
    return getLowestComponent(glm::vec4(v, 0, 0), 2);
}
// The count of 3 keeps the padding zero out, so (4, 2, 7) gives 2 and not 0.
float VectorExtension::getLowestComponent(const glm::vec3& v) {
    return getLowestComponent(glm::vec4(v, 0), 3);
}
float VectorExtension::getLowestComponent(const glm::vec4& v) {
    return getLowestComponent(v, 4);
}

float VectorExtension::getLowestComponent(const glm::vec4& v, int n) {
    checkLength(n);
    float lowest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        if (v[i] < lowest) {
            lowest = v[i];
        }
    }
    return lowest;
}

} // namespace Varnel::Engine
