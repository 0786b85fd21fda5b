/*
 * Checks two small behaviours: one that destroys its object after a lifetime, and one that plays a
 * footstep effect at a given place. The effects defined here log a position, or nullopt, for each
 * play, so a test can compare the whole log with what it expects.
 */
#include "support/EngineTest.h"

#include "elements/DestroyByTime.h"
#include "elements/FootstepEffector.h"
#include "scripting/effects/Effect.h"
#include "scripting/effects/IPositionedEffect.h"

#include <optional>
#include <utility>
#include <vector>

using namespace Platform;
using Tessaro::Game::DestroyByTime;
using Tessaro::Game::FootstepEffector;

namespace {

// Effects that remember where they were played: positionable ones at the position given last.
class PlainEffect : public Tessaro::Effects::Effect {
public:
    std::vector<std::optional<glm::vec3>> plays;
    void doPlayEffect() override { plays.push_back(std::nullopt); }
    float getDuration() override { return 0.0f; }
};
class PlacedEffect : public PlainEffect, public Tessaro::Effects::IPositionedEffect {
public:
    std::optional<glm::vec3> position;
    // Takes the position and clears it in one step, so a later play without a new position logs
    // nullopt instead of the old place.
    void doPlayEffect() override { plays.push_back(std::exchange(position, std::nullopt)); }
    void setEffectPosition(const glm::vec3& at) override { position = at; }
};

class SmallPiecesTest : public TestSupport::EngineTest {};

TEST_F(SmallPiecesTest, DestroyByTimeCountsItsLifetimeFromTheFirstFrame) {
    // Moves the engine's clock to 0.3 s before the object exists, so a lifetime measured from time
    // zero would end too early and be noticed.
    frames(3, 0.1f);
    SceneObject& made = object("spark");
    made.setActive(false);
    made.addComponent<DestroyByTime>().lifetime = 0.5f;
    const Ref<SceneObject> spark(made);
    frames(2, 0.1f);
    EXPECT_TRUE(spark.isAlive()) << "not counting while inactive";
    made.setActive(true);
    // Four frames make 0.4 s, short of the 0.5 s lifetime. The two after them reach 0.6 s, which
    // leaves a frame to spare for rounding.
    frames(4, 0.1f);
    EXPECT_TRUE(spark.isAlive());
    frames(2, 0.1f);
    EXPECT_FALSE(spark.isAlive());
}

TEST_F(SmallPiecesTest, FootstepsPlacePositionableEffectsAndPlayOthersOnlyWhenPositionIsIgnored) {
    const glm::vec3 foot{1, 0, 2};
    struct Case {
        bool positionable;
        bool ignoreFootstepPosition;
        std::vector<std::optional<glm::vec3>> plays;
    };
    // An empty list means that the effect is not played at all, while {nullopt} means one play
    // without a position.
    const std::vector<Case> cases{
        {true, false, {foot}},
        {true, true, {foot}},
        {false, false, {}},
        {false, true, {std::nullopt}},
    };
    for (const Case& c : cases) {
        SceneObject& walker = object("walker");
        PlainEffect& effect = c.positionable ? walker.addComponent<PlacedEffect>() : walker.addComponent<PlainEffect>();
        auto& effector = walker.addComponent<FootstepEffector>();
        effector.footStepEffect = effect;
        effector.ignoreFootstepPosition = c.ignoreFootstepPosition;
        effector.playFootStepEffect(foot);
        EXPECT_EQ(effect.plays, c.plays) << "positionable " << c.positionable << ", ignore "
                                         << c.ignoreFootstepPosition;
    }
}

} // namespace
