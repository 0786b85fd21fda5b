#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

namespace Varnel::Engine {

enum class Dimensions {
    NONE = 0,
    X = 1,
    Y = 2,
    Z = 3,
    W = 4,
    ALL = 5,
};

class DimensionsExtension {
public:
    DimensionsExtension() = delete;

    // The value's name; a number outside the enumeration gives its digits.
    static std::string getName(Dimensions dimension);
    // The axis unit vector, negated unless positive; ALL is the normalised diagonal. NONE and W are
    // argument errors.
    static glm::vec3 getUnitVector3(Dimensions dimension, bool positive = true);
    // As getUnitVector3 in the plane; NONE, Z and W are argument errors.
    static glm::vec2 getUnitVector2(Dimensions dimension, bool positive = true);
};

} // namespace Varnel::Engine
