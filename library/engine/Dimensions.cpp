/*
 * Turns dimension values into names and into unit vectors for space and for the plane. Both vector
 * methods build the positive direction first and flip it at the end, so the sign rule sits in one
 * place. Unsupported values end in an exception whose text is made by getName, which therefore has
 * to cope with every number.
 */
#include "library/engine/Dimensions.h"

#include "platform/Errors.h"

#include <array>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <string_view>

namespace Varnel::Engine {

namespace {

// Indexed by the enumerator's number, so the order and length must follow Dimensions: Z is 3 and
// finds "Z".
constexpr std::array<std::string_view, 6> DIMENSION_NAMES = {"NONE", "X", "Y", "Z", "W", "ALL"};

} // namespace

std::string DimensionsExtension::getName(Dimensions dimension) {
    const auto index = static_cast<int>(dimension);
    // The check is done on a signed number so that a negative value is caught before the cast to
    // size_t; 7 gives "7".
    if (index < 0 || index >= static_cast<int>(DIMENSION_NAMES.size())) {
        return std::to_string(index);
    }
    return std::string(DIMENSION_NAMES[static_cast<std::size_t>(index)]);
}

glm::vec3 DimensionsExtension::getUnitVector3(Dimensions dimension, bool positive) {
    glm::vec3 unit;
    switch (dimension) {
    case Dimensions::X:
        unit = glm::vec3(1.0f, 0.0f, 0.0f);
        break;
    case Dimensions::Y:
        unit = glm::vec3(0.0f, 1.0f, 0.0f);
        break;
    case Dimensions::Z:
        unit = glm::vec3(0.0f, 0.0f, 1.0f);
        break;
    case Dimensions::ALL:
        // Dividing by the length, the square root of 3, gives about 0.577 on each axis.
        unit = glm::vec3(1.0f) / glm::length(glm::vec3(1.0f));
        break;
    default:
        throw Platform::ArgumentException(
            fmt::format("Dimension {0} is not supported for unit vector3 calculation", getName(dimension)));
    }
    return positive ? unit : -unit;
}

glm::vec2 DimensionsExtension::getUnitVector2(Dimensions dimension, bool positive) {
    glm::vec2 unit;
    switch (dimension) {
    case Dimensions::X:
        unit = glm::vec2(1.0f, 0.0f);
        break;
    case Dimensions::Y:
        unit = glm::vec2(0.0f, 1.0f);
        break;
    case Dimensions::ALL:
        // Here the length is the square root of 2, so each part is about 0.707.
        unit = glm::vec2(1.0f) / glm::length(glm::vec2(1.0f));
        break;
    default:
        throw Platform::ArgumentException(
            fmt::format("Dimension {0} is not supported for unit vector2 calculation", getName(dimension)));
    }
    return positive ? unit : -unit;
}

} // namespace Varnel::Engine
