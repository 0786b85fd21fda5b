/*
 * Checks the names of the Dimensions values and the unit vectors derived from them in three and
 * two dimensions. A single axis gives a vector along it, ALL gives the diagonal, and the flag
 * selects the sign. Dimensions that don't fit the vector size raise an ArgumentException whose
 * message names the dimension.
 */
#include "library/engine/Dimensions.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

using Varnel::Engine::Dimensions;
using Varnel::Engine::DimensionsExtension;

namespace {

// 1/√3: three equal components of this size give a vector of length 1.
constexpr float DIAGONAL3 = 0.57735026f;
// 1/√2, the same for two components.
constexpr float DIAGONAL2 = 0.70710678f;

// Returns the message of an ArgumentException, or a marker text if the call succeeds, so a missing
// error shows up as a plain string mismatch. Other exceptions are passed on.
template <class F>
std::string argumentErrorOf(F&& call) {
    try {
        call();
    } catch (const Platform::ArgumentException& error) {
        return error.what();
    }
    return "<nothing raised>";
}

} // namespace

TEST(DimensionsTest, NamesAreTheValueNames) {
    EXPECT_EQ(DimensionsExtension::getName(Dimensions::NONE), "NONE");
    EXPECT_EQ(DimensionsExtension::getName(Dimensions::W), "W");
    EXPECT_EQ(DimensionsExtension::getName(Dimensions::ALL), "ALL");
    // Pins the underlying number, so inserting or reordering values would be noticed.
    EXPECT_EQ(static_cast<int>(Dimensions::ALL), 5);
}

TEST(DimensionsTest, UnitVector3PerAxisAndSign) {
    struct Case {
        Dimensions dimension;
        bool positive;
        glm::vec3 expected;
    };
    // Each dimension appears with both signs; false negates every component, for ALL as well as
    // for a single axis.
    const Case cases[] = {
        {Dimensions::X, true, {1, 0, 0}},
        {Dimensions::X, false, {-1, 0, 0}},
        {Dimensions::Y, true, {0, 1, 0}},
        {Dimensions::Y, false, {0, -1, 0}},
        {Dimensions::Z, true, {0, 0, 1}},
        {Dimensions::Z, false, {0, 0, -1}},
        {Dimensions::ALL, true, {DIAGONAL3, DIAGONAL3, DIAGONAL3}},
        {Dimensions::ALL, false, {-DIAGONAL3, -DIAGONAL3, -DIAGONAL3}},
    };
    for (const Case& c : cases) {
        // Labels a failure with dimension and sign, for example "X-".
        SCOPED_TRACE(DimensionsExtension::getName(c.dimension) + (c.positive ? "+" : "-"));
        const glm::vec3 unit = DimensionsExtension::getUnitVector3(c.dimension, c.positive);
        for (int i = 0; i < 3; ++i) {
            // Compares with a tolerance of a few float steps, since the diagonal components are
            // rounded.
            EXPECT_FLOAT_EQ(unit[i], c.expected[i]);
        }
    }
}

TEST(DimensionsTest, UnitVector2PerAxisAndSign) {
    struct Case {
        Dimensions dimension;
        bool positive;
        glm::vec2 expected;
    };
    // Z is left out here: it is valid for three dimensions but has no place in a two-dimensional
    // vector.
    const Case cases[] = {
        {Dimensions::X, true, {1, 0}},
        {Dimensions::X, false, {-1, 0}},
        {Dimensions::Y, true, {0, 1}},
        {Dimensions::Y, false, {0, -1}},
        {Dimensions::ALL, true, {DIAGONAL2, DIAGONAL2}},
        {Dimensions::ALL, false, {-DIAGONAL2, -DIAGONAL2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DimensionsExtension::getName(c.dimension) + (c.positive ? "+" : "-"));
        const glm::vec2 unit = DimensionsExtension::getUnitVector2(c.dimension, c.positive);
        EXPECT_FLOAT_EQ(unit.x, c.expected.x);
        EXPECT_FLOAT_EQ(unit.y, c.expected.y);
    }
}

TEST(DimensionsTest, UnsupportedDimensionsNameThemselvesInTheError) {
    EXPECT_EQ(argumentErrorOf([] { DimensionsExtension::getUnitVector3(Dimensions::W, true); }),
              "Dimension W is not supported for unit vector3 calculation");
    // The sign has no influence on the error: NONE is refused with false just as W is with true.
    EXPECT_EQ(argumentErrorOf([] { DimensionsExtension::getUnitVector3(Dimensions::NONE, false); }),
              "Dimension NONE is not supported for unit vector3 calculation");
    // The expected text is built with getName, so each dimension must report its own name.
    for (Dimensions dimension : {Dimensions::NONE, Dimensions::Z, Dimensions::W}) {
        EXPECT_EQ(argumentErrorOf([&] { DimensionsExtension::getUnitVector2(dimension, true); }),
                  "Dimension " + DimensionsExtension::getName(dimension) +
                      " is not supported for unit vector2 calculation");
    }
}
