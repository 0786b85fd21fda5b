/*
 * Runs particle systems through whole engine frames and checks their playback state, clock and
 * particles. A test sets up a system through the fixture, calls play(), lets frames pass, which is
 * how the updater advances it, and then reads the result. A plain frame lasts 1/60 s, so durations
 * and lifetimes translate directly into frame counts.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using Platform::ParticleSystem;

namespace {

class ParticleSystemTest : public TestSupport::EngineTest {
protected:
    // The updater must be registered before a test runs frames, as it is what moves the systems
    // on.
    ParticleSystemTest() { engine.addSystem<Platform::ParticleSystemUpdater>(); }

    // The shared settings emit 60 particles a second, about one a frame, and each lives 0.5 s, or
    // 30 frames. Tests change what they need before play().
    ParticleSystem& system(float duration, bool looping) {
        auto& made = object("sparks").addComponent<ParticleSystem>();
        made.duration = duration;
        made.looping = looping;
        made.emissionRate = 60.0f;
        made.startLifetime = 0.5f;
        return made;
    }
};

TEST_F(ParticleSystemTest, OneShotEndsOnceItsLastParticleDies) {
    ParticleSystem& sparks = system(1.0f, false);
    sparks.play();
    frames(60); // the cycle is over, particles still fly
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_FALSE(sparks.particles().empty());
    // The last particles are born near frame 60 and live 30 frames, so they are gone around frame
    // 90; one more frame leaves room for rounding.
    frames(31);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(sparks.particles().empty());
}

TEST_F(ParticleSystemTest, LoopingCyclesAgainWithItsBurst) {
    ParticleSystem& sparks = system(0.5f, true);
    sparks.emissionRate = 0.0f;
    sparks.burstCount = 3;
    sparks.startLifetime = 10.0f;
    sparks.play();
    EXPECT_EQ(sparks.particles().size(), 3u);
    // Bursts come at play() and at the start of the next two cycles, after about 30 and 60 frames,
    // giving 3 * 3 = 9. The 10 s lifetime keeps them all alive, and the extra frame allows for
    // rounding.
    frames(61); // two full cycles
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(sparks.particles().size(), 9u);
    EXPECT_LT(sparks.time(), 0.5f);
}

TEST_F(ParticleSystemTest, StopClearsAndPauseHolds) {
    ParticleSystem& sparks = system(5.0f, false);
    sparks.play();
    frames(10);
    sparks.pause();
    // A copy, since auto drops any reference, so it still shows the moment of the pause when
    // compared later.
    const auto held = sparks.particles();
    const float heldTime = sparks.time();
    frames(30);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(sparks.isPaused());
    EXPECT_EQ(sparks.time(), heldTime);
    ASSERT_EQ(sparks.particles().size(), held.size());
    EXPECT_EQ(sparks.particles().front().position, held.front().position);

    sparks.play(); // resumes, does not restart
    frame();
    EXPECT_GT(sparks.time(), heldTime);

    sparks.stop();
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_EQ(sparks.time(), 0.0f);
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityWithTheirColourAndSize) {
    ParticleSystem& sparks = system(5.0f, false);
    sparks.emissionRate = 0.0f;
    sparks.burstCount = 1;
    sparks.startSpeed = 0.0f;
    sparks.startColor = {1, 0, 0, 1};
    sparks.startSize = 0.25f;
    sparks.gravity = {0, -10, 0};
    sparks.transform().setPosition({1, 2, 3});
    sparks.play();
    frame(0.1f);
    ASSERT_EQ(sparks.particles().size(), 1u);
    const auto& particle = sparks.particles().front();
    EXPECT_FLOAT_EQ(particle.velocity.y, -1.0f);
    // Velocity is updated before position: -10 * 0.1 = -1, then 2 + (-1 * 0.1) = 1.9. Moving first
    // would leave the particle at 2. The start height also shows that positions are in world
    // space.
    EXPECT_FLOAT_EQ(particle.position.y, 1.9f);
    EXPECT_EQ(particle.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(particle.size, 0.25f);
    EXPECT_FLOAT_EQ(particle.age, 0.1f);
}

TEST_F(ParticleSystemTest, SameSeedRepeatsARunAndCopiesRunAlone) {
    ParticleSystem& original = system(2.0f, false);
    original.randomSeed = 42;
    ParticleSystem& copy = original.instantiateCopy({0, 0, 0}, glm::quat(1, 0, 0, 0));
    ParticleSystem& other = original.instantiateCopy({0, 0, 0}, glm::quat(1, 0, 0, 0));
    other.randomSeed = 7;

    original.play();
    frames(20);
    // Kept as a copy because the original goes on playing through the next 20 frames, while the
    // copies have their own first 20.
    const auto firstRun = original.particles();
    EXPECT_FALSE(copy.isPlaying()); // the copy is not played with its original
    EXPECT_TRUE(copy.particles().empty());

    copy.play();
    other.play();
    frames(20);
    ASSERT_EQ(copy.particles().size(), firstRun.size());
    for (std::size_t i = 0; i < firstRun.size(); ++i) {
        EXPECT_EQ(copy.particles()[i].velocity, firstRun[i].velocity);
    }
    EXPECT_NE(other.particles().front().velocity, firstRun.front().velocity);

    // Stopping the original clears its own particles, and the copy must keep its run.
    original.stop();
    EXPECT_TRUE(copy.isPlaying());
    EXPECT_FALSE(copy.particles().empty());
}

TEST_F(ParticleSystemTest, OnlyActiveEnabledSystemsAdvance) {
    ParticleSystem& sparks = system(5.0f, false);
    sparks.play();
    sparks.setEnabled(false);
    frames(5);
    EXPECT_EQ(sparks.time(), 0.0f);
    // Enabled again and deactivated with no frame in between, so the clock is still exactly zero.
    // Playback survives both interruptions: the last frame advances it without another play().
    sparks.setEnabled(true);
    sparks.sceneObject().setActive(false);
    frames(5);
    EXPECT_EQ(sparks.time(), 0.0f);
    sparks.sceneObject().setActive(true);
    frame();
    EXPECT_GT(sparks.time(), 0.0f);
}

TEST_F(ParticleSystemTest, FinishedCopyDestroysItselfWhenAsked) {
    ParticleSystem& sparks = system(0.1f, false);
    sparks.destroyWhenFinished = true;
    Platform::Ref<Platform::SceneObject> held(sparks.sceneObject());
    sparks.play();
    // The run takes about 0.1 + 0.5 = 0.6 s, or 36 frames, so 60 is ample. The component goes with
    // its object, so afterwards the test reads the reference and no longer touches sparks.
    frames(60);
    EXPECT_FALSE(held);
}

} // namespace
