/*
 * Checks that setting a direction turns a model about the vertical to face it and tells listeners
 * once. TransformDirectionable holds the direction and raises the event, while DirectionRotator is
 * also called by itself with a different front. A frame has to run first, as the components are
 * set up in it.
 */
#include "support/EngineTest.h"

#include "player/motion/DirectionRotator.h"
#include "player/motion/TransformDirectionable.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtx/quaternion.hpp>

using namespace Platform;
using Tessaro::Move::DirectionRotator;
using Tessaro::Move::TransformDirectionable;

namespace {

class DirectionFacetTest : public TestSupport::EngineTest {
protected:
    static bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-5f)); }
};

TEST_F(DirectionFacetTest, SettingADirectionTurnsAboutTheVerticalAndTellsOnce) {
    struct Case {
        glm::vec3 direction;
        float degrees;
    };
    for (const Case& c :
         {Case{{1, 0, 0}, 90.0f}, Case{{0, 0, 1}, 180.0f}, Case{{-3, 0, 0}, 90.0f}, Case{{0, 0, -1}, 0.0f}}) {
        // Gives each case its own number: 1, 10, -3 and -10.
        SCOPED_TRACE(c.direction.x + 10 * c.direction.z);
        SceneObject& parent = object("turned parent");
        // The parent's 45 degrees would show in the result if the turn were applied locally,
        // because the checks below read the world rotation.
        parent.transform().setEulerAngles({0, 45, 0});
        SceneObject& model = parent.createChild("model");
        auto& facet = model.addComponent<TransformDirectionable>();
        frame();
        EXPECT_EQ(facet.Direction(), glm::vec3(0, 0, -1)) << "the initial direction once alive";
        int told = 0;
        connections += facet.OnDirectionChanged().addListener([&] { ++told; });
        facet.setDirection(c.direction);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(facet.Direction(), c.direction);
        const glm::quat turn = model.transform().rotation();
        EXPECT_TRUE(near(turn * glm::vec3(0, 0, -1), glm::normalize(c.direction))) << "faces it in the world";
        EXPECT_NEAR(glm::degrees(glm::angle(turn)), c.degrees, 1e-3f);
        // A turn of zero has no meaningful axis. For the others abs accepts both +Y and -Y, since
        // a left and a right turn differ only in that sign.
        if (c.degrees > 0) {
            EXPECT_TRUE(near(glm::abs(glm::axis(turn)), {0, 1, 0})) << "about the vertical";
        }
    }
}

TEST_F(DirectionFacetTest, AZeroDirectionTurnsNothingAndTellsNothing) {
    SceneObject& model = object("model");
    auto& facet = model.addComponent<TransformDirectionable>();
    auto& rotator = model.addComponent<DirectionRotator>();
    // The opposite of the facet's own front, which is -Z, so the last check proves that this field
    // is used.
    rotator.frontDirection = {0, 0, 1};
    frame();
    int told = 0;
    connections += facet.OnDirectionChanged().addListener([&] { ++told; });
    facet.setDirection({1, 0, 0});
    const glm::quat turned = model.transform().rotation();
    facet.setDirection({0, 0, 0});
    rotator.rotate({0, 0, 0});
    // The one call comes from the direction (1, 0, 0); the zero after it adds none.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(facet.Direction(), glm::vec3(1, 0, 0));
    EXPECT_EQ(model.transform().rotation(), turned);

    rotator.rotate({-1, 0, 0});
    EXPECT_TRUE(near(model.transform().rotation() * glm::vec3(0, 0, 1), {-1, 0, 0})) << "its front faces it";
}

} // namespace
