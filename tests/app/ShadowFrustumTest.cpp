#include "app/render/ShadowFrustum.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <array>
#include <cmath>

using Platform::Bounds;
using Tessaro::App::ShadowFrustum;

namespace {

constexpr int mapSize = 2048;

glm::vec3 onMap(const ShadowFrustum& frustum, const glm::vec3& world) {
    const glm::vec4 p = frustum.textureMatrix() * glm::vec4(world, 1.0f);
    return glm::vec3(p) / p.w;
}

const glm::vec3 lights[] = {glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f)), glm::vec3(0, -1, 0),
                            glm::normalize(glm::vec3(1, -1, 0))};

// As the camera pans, the box of what it sees slides and grows a little. Texels must neither
// change size nor slide under the world, or every shadow edge crawls.
TEST(ShadowFrustumTest, TexelsStayPutInTheWorldWhileTheFocusSlidesAndGrowsALittle) {
    const Bounds casters = Bounds::fromMinMax({-20, -1, -20}, {20, 3, 20});
    const glm::vec3 fixedPoint(1.37f, 0.0f, 2.71f);
    for (const glm::vec3& light : lights) {
        SCOPED_TRACE(testing::Message() << light.x << "," << light.y << "," << light.z);
        const ShadowFrustum first = ShadowFrustum::fit(light, {{3, 0, 2}, {4.5f, 1, 3.5f}}, casters, mapSize);
        const glm::vec2 texel = glm::vec2(onMap(first, fixedPoint)) * static_cast<float>(mapSize);
        for (const float shift : {0.013f, 0.31f, 0.77f, 1.5f}) {
            const Bounds focus{glm::vec3(3 + shift, 0, 2 - 0.5f * shift), glm::vec3(4.5f + 0.1f * shift, 1, 3.5f)};
            const ShadowFrustum moved = ShadowFrustum::fit(light, focus, casters, mapSize);
            EXPECT_FLOAT_EQ(moved.texelSize, first.texelSize) << "shift " << shift;
            const glm::vec2 now = glm::vec2(onMap(moved, fixedPoint)) * static_cast<float>(mapSize);
            const glm::vec2 slide = now - texel;
            EXPECT_NEAR(slide.x, std::round(slide.x), 2e-3f) << "shift " << shift;
            EXPECT_NEAR(slide.y, std::round(slide.y), 2e-3f) << "shift " << shift;
        }
    }
}

TEST(ShadowFrustumTest, TheFocusAndEveryCasterTowardsTheLightFitOnTheMap) {
    const Bounds focus = Bounds::fromMinMax({-1, -1, -1}, {7, 1, 5});
    // A tall tower outside the focus that the light sees first.
    const Bounds casters = Bounds::fromMinMax({-3, -1, -3}, {7, 30, 5});
    for (const glm::vec3& light : lights) {
        SCOPED_TRACE(testing::Message() << light.x << "," << light.y << "," << light.z);
        const ShadowFrustum frustum = ShadowFrustum::fit(light, focus, casters, mapSize);
        EXPECT_GT(frustum.texelSize, 0.0f);
        EXPECT_LT(frustum.texelSize, 0.02f) << "a small level gets a sharp map";
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 point((corner & 1) ? 7 : -1, (corner & 2) ? 1 : -1, (corner & 4) ? 5 : -1);
            const glm::vec3 p = onMap(frustum, point);
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_GE(p[axis], 0.0f) << "corner " << corner << " axis " << axis;
                EXPECT_LE(p[axis], 1.0f) << "corner " << corner << " axis " << axis;
            }
        }
        // The top of the tower is nearer the light than anything it shadows: in range, not clipped.
        const glm::vec3 top = onMap(frustum, {3, 30, 2});
        EXPECT_GE(top.z, 0.0f);
        EXPECT_LT(top.z, onMap(frustum, {3, 0, 2}).z);
    }
}

} // namespace

namespace {

bool inRegion(const std::array<glm::vec4, 5>& planes, const glm::vec3& point) {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0) {
            return false;
        }
    }
    return true;
}

// Only casters that stand between the light and the focus can shade it: the column over the focus
// towards the light is in (wherever it is on the map), points beside it or past the map's far side
// are out.
TEST(ShadowFrustumTest, TheCasterRegionIsTheColumnOverTheFocusTowardsTheLight) {
    const Bounds focus = Bounds::fromMinMax({-5, -1, -3}, {5, 0, 3});
    for (const glm::vec3& light : lights) {
        SCOPED_TRACE(testing::Message() << light.x << "," << light.y << "," << light.z);
        const auto region = ShadowFrustum::casterRegion(light, focus, mapSize);
        const glm::vec3 side = glm::normalize(glm::cross(light, glm::vec3(0, 0, 1)) + glm::vec3(0.01f, 0, 0));
        for (const glm::vec3& point : {focus.center, focus.max(), focus.min()}) {
            EXPECT_TRUE(inRegion(region, point));
            EXPECT_TRUE(inRegion(region, point - light * 10.0f)) << "up towards the light";
        }
        EXPECT_FALSE(inRegion(region, focus.center + side * 40.0f)) << "beside the column";
        EXPECT_FALSE(inRegion(region, focus.center + light * 100.0f)) << "past the far side";
    }
}

} // namespace
