/*
 * Checks the vector helpers for extreme components, unit vectors and absolute values in two, three
 * and four dimensions. The four-dimensional forms can take a count that limits the search to the
 * leading components. The tests concentrate on ties, empty searches, counts out of range and the
 * zero vector.
 */
#include "library/engine/VectorExtension.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <limits>

using Varnel::Engine::VectorExtension;

namespace {

constexpr float INF = std::numeric_limits<float>::infinity();

} // namespace

TEST(VectorExtensionTest, HighestAbsComponentKeepsItsSignAndTheFirstOfATie) {
    struct Case {
        glm::vec4 v;
        int n;
        float expected;
    };
    // The count n selects the leading components. In (1, -1, 7, -9) four of them give -9, three
    // give 7, and one gives 1. With none the result is 0.
    const Case cases[] = {
        {{3, -5, 5, 0}, 3, -5}, {{0, 0, 0, 0}, 3, 0},   {{-2, 2, 0, 0}, 2, -2}, {{1, -1, 7, -9}, 4, -9},
        {{1, -1, 7, -9}, 3, 7}, {{1, -1, 7, -9}, 1, 1}, {{1, -1, 7, -9}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VectorExtension::getHighestAbsComponent(c.v, c.n), c.expected) << c.n;
    }
    EXPECT_EQ(VectorExtension::getHighestAbsComponent(glm::vec3(3, -5, 5)), -5);
    EXPECT_EQ(VectorExtension::getHighestAbsComponent(glm::vec2(0.5f, -0.25f)), 0.5f);
    // The 2D and 3D forms must not see the padding of the 4D form.
    EXPECT_EQ(VectorExtension::getHighestAbsComponent(glm::vec2(0, 0)), 0);
}

TEST(VectorExtensionTest, HighestAndLowestComponents) {
    EXPECT_EQ(VectorExtension::getHighestComponent(glm::vec3(-3, -1, -2)), -1);
    EXPECT_EQ(VectorExtension::getLowestComponent(glm::vec3(3, 1, 2)), 1);
    // Both components are negative, so a padding zero taken into the search would win by mistake.
    // The next line does the same for the lowest component.
    EXPECT_EQ(VectorExtension::getHighestComponent(glm::vec2(-4, -6)), -4);
    EXPECT_EQ(VectorExtension::getLowestComponent(glm::vec2(4, 6)), 4);
    EXPECT_EQ(VectorExtension::getHighestComponent(glm::vec4(1, 2, 3, 4)), 4);
    EXPECT_EQ(VectorExtension::getLowestComponent(glm::vec4(1, 2, 3, -4)), -4);
    EXPECT_EQ(VectorExtension::getHighestComponent(glm::vec4(1, 2, 3, 100), 3), 3);
    EXPECT_EQ(VectorExtension::getLowestComponent(glm::vec4(1, 2, 3, -100), 3), 1);
    // With no component to look at, the search returns its starting value, which any real
    // component would replace.
    EXPECT_EQ(VectorExtension::getHighestComponent(glm::vec4(1), 0), -INF);
    EXPECT_EQ(VectorExtension::getLowestComponent(glm::vec4(1), 0), INF);

    // Strict comparison keeps the first of equal extremes, which shows in the sign of a zero.
    EXPECT_FALSE(std::signbit(VectorExtension::getHighestComponent(glm::vec2(0.0f, -0.0f))));
    EXPECT_TRUE(std::signbit(VectorExtension::getHighestComponent(glm::vec2(-0.0f, 0.0f))));
    EXPECT_TRUE(std::signbit(VectorExtension::getLowestComponent(glm::vec2(-0.0f, 0.0f))));
}

TEST(VectorExtensionTest, LengthsBeyondTheVectorAreRefused) {
    EXPECT_THROW(VectorExtension::getHighestComponent(glm::vec4(0), 5), Platform::ArgumentException);
    EXPECT_THROW(VectorExtension::getLowestComponent(glm::vec4(0), -1), Platform::ArgumentException);
    EXPECT_THROW(VectorExtension::getHighestAbsComponent(glm::vec4(0), 5), Platform::ArgumentException);
}

TEST(VectorExtensionTest, UnitVectorsAndAbsComponents) {
    // The length of (3, -4) is 5, so the components become 0.6 and -0.8.
    const glm::vec2 unit2 = VectorExtension::toUnitVector(glm::vec2(3, -4));
    EXPECT_FLOAT_EQ(unit2.x, 0.6f);
    EXPECT_FLOAT_EQ(unit2.y, -0.8f);
    const glm::vec3 unit3 = VectorExtension::toUnitVector(glm::vec3(0, 0, -2));
    EXPECT_EQ(unit3, glm::vec3(0, 0, -1));
    const glm::vec4 unit4 = VectorExtension::toUnitVector(glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(unit4.w, 0.5f);

    // The zero vector has no direction. The division by its length of zero gives a value that
    // isn't finite and no error, so callers must check for it beforehand.
    const glm::vec3 zero = VectorExtension::toUnitVector(glm::vec3(0));
    EXPECT_FALSE(std::isfinite(zero.x));

    EXPECT_EQ(VectorExtension::toAbsComponents(glm::vec2(-1, 2)), glm::vec2(1, 2));
    EXPECT_EQ(VectorExtension::toAbsComponents(glm::vec3(-1, 2, -3)), glm::vec3(1, 2, 3));
    EXPECT_EQ(VectorExtension::toAbsComponents(glm::vec4(-1, 2, -3, -0.5f)), glm::vec4(1, 2, 3, 0.5f));
}
