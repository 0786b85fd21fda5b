/*
 * Checks how particle effects and effectors turn one template system into running copies. Effects
 * choose where to play, from a position set beforehand or from the contact an event module has
 * stored, while effectors also raise start and finish events around the play. The tests share a
 * one-second template, trigger a play, step the engine clock and then compare the systems found in
 * the engine with that template. Contacts and intruders are handed straight to the modules and
 * effectors, so nothing has to collide for real. The last test applies the same start, run and
 * finish pattern to a scale animation.
 */
#include "support/EngineTest.h"

#include "library/engine/EngineTools.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleSystemUpdater.h"
#include "platform/physics/Collider.h"
#include "scripting/effector/CollisionParticleEffector.h"
#include "scripting/effector/EventModuleCollisionParticleEffectorAdapter.h"
#include "scripting/effector/EventModuleTriggerParticleEffectorAdapter.h"
#include "scripting/effector/ScaleAnimationEffector.h"
#include "scripting/effector/TriggerParticleEffector.h"
#include "scripting/effects/CollisionParticleEffect.h"
#include "scripting/effects/PParticleEffect.h"
#include "scripting/effects/ParticleEffect.h"
#include "scripting/effects/TriggerParticleEffect.h"
#include "scripting/eventmodule/physics/CollisionEventModule.h"
#include "scripting/eventmodule/physics/TriggerEventModule.h"
#include "scripting/provider/EventCollisionProvider.h"
#include "support/Boxes.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using namespace Tessaro;
using ::testing::ElementsAre;

namespace {

// The template sits at (5, 0, 0) and is turned by 90 degrees, so a copy that kept its transform
// can be told from one that was moved.
class ParticleEffectTest : public TestSupport::EngineTest {
protected:
    // This body runs after the member initializers below, so `sparks` exists by the time it is
    // configured. The duration of 1 s is the number the timing checks lean on, such as a finish
    // near 1.0 and copies still present at 1.1.
    ParticleEffectTest() {
        engine.addSystem<ParticleSystemUpdater>();
        sparks.duration = 1.0f;
        sparks.emissionRate = 30.0f;
        sparks.startLifetime = 0.2f;
        SceneObject& spot = sparks.sceneObject();
        spot.transform().setPosition({5, 0, 0});
        spot.transform().setEulerAngles({0, 90, 0});
    }

    // Keep this above `sparks`: members are initialized in declaration order, and `sparks` is
    // created as a child of `level`.
    SceneObject& level = object("level");
    ParticleSystem& sparks = level.createChild("sparks").addComponent<ParticleSystem>();

    // Every particle system but the template.
    std::vector<ParticleSystem*> copies() {
        // The search also finds the template, which is taken out by address. An empty result
        // therefore means that nothing was copied, even if the template itself is playing.
        auto all = engine.findObjectsOfType<ParticleSystem>();
        std::erase(all, &sparks);
        return all;
    }
    // Follows the order of the engine's search. The tests that compare with ElementsAre rely on
    // that order matching the order of spawning.
    std::vector<glm::vec3> copyPositions() {
        std::vector<glm::vec3> positions;
        for (ParticleSystem* copy : copies()) {
            positions.push_back(copy->transform().position());
        }
        return positions;
    }
    // The argument is a point on the engine clock, not a length of time, so a second call goes on
    // from the first: runUntil(1.1) and then runUntil(2.1) adds one second. The small tolerance
    // keeps a rounding error in the summed time from costing an extra frame.
    void runUntil(double seconds) {
        while (engine.time().time() < seconds - 1e-6) {
            frame(0.05f);
        }
    }
    static Collision contactAt(const std::vector<glm::vec3>& points) {
        Collision collision;
        for (const glm::vec3& point : points) {
            collision.contacts.push_back(ContactPoint{point, {0, 1, 0}});
        }
        return collision;
    }
};

// A position set on the effect is used up by the next play. The first copy lands on (1, 2, 3), the
// second falls back to the template's (5, 0, 0).
TEST_F(ParticleEffectTest, SetPositionAppliesToOnePlayOnly) {
    auto& effect = object("effect").addComponent<Effects::ParticleEffect>();
    effect.root = &sparks;
    EXPECT_TRUE(effect.instantiate);
    EXPECT_EQ(effect.getDuration(), 1.0f);

    effect.setEffectPosition({1, 2, 3});
    effect.play();
    effect.play();
    EXPECT_THAT(copyPositions(), ElementsAre(glm::vec3(1, 2, 3), glm::vec3(5, 0, 0)));
    for (ParticleSystem* copy : copies()) {
        EXPECT_TRUE(copy->isPlaying());
        // The template is a child of `level`, but this effect leaves its copies at the scene root.
        // The collision effector further down does the opposite.
        EXPECT_EQ(copy->sceneObject().parent(), nullptr);
        // Only the position is replaced; the template's rotation carries over to the moved copy as
        // well.
        EXPECT_NEAR(copy->transform().eulerAngles().y, 90.0f, 1e-3f);
    }
    EXPECT_FALSE(sparks.isPlaying());
}

// With `instantiate` off there is no copy to move, so the set position is written to the
// template's own transform and stays there after the play.
TEST_F(ParticleEffectTest, WithoutInstantiateTheRootItselfMovesAndPlays) {
    auto& effect = object("effect").addComponent<Effects::ParticleEffect>();
    effect.root = &sparks;
    effect.instantiate = false;
    effect.setEffectPosition({0, 4, 0});
    effect.play();
    EXPECT_TRUE(copies().empty());
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_EQ(sparks.transform().position(), glm::vec3(0, 4, 0));
}

// The contact travels from the module through the provider to the effect, which places one copy on
// each point. Turning `instantiate` off and setting a position are both done on purpose here, to
// show that neither changes the result.
TEST_F(ParticleEffectTest, ContactAndTriggerEffectsAlwaysCopyAndIgnoreASetPosition) {
    SceneObject& wall = object("wall");
    auto& module = wall.addComponent<EventModule::Physics::CollisionEnterEventModule>();
    auto& provider = wall.addComponent<Provider::EventCollisionProvider>();
    provider.eventModule = &module;
    auto& onContact = wall.addComponent<Effects::CollisionParticleEffect>();
    onContact.root = &sparks;
    onContact.provider = &provider;
    onContact.instantiate = false;
    onContact.setEffectPosition({9, 9, 9});

    onContact.play(); // no contact yet
    EXPECT_TRUE(copies().empty());
    // The module has to receive the contact before play, because play reads what is stored there.
    // The same call a moment earlier found nothing and spawned nothing.
    module.onContactBegin(contactAt({{1, 0, 0}, {2, 0, 0}}));
    onContact.play();
    EXPECT_THAT(copyPositions(), ElementsAre(glm::vec3(1, 0, 0), glm::vec3(2, 0, 0)));
}

// One startEffect raises a single start event however many points the contact has, but finish is
// raised once per copy: three points give one start and three finishes.
TEST_F(ParticleEffectTest, CollisionEffectorSpawnsACopyPerPointAndFinishesEach) {
    auto& effector = level.addComponent<Effector::CollisionParticleEffector>();
    effector.particleEffect = &sparks;
    int started = 0;
    std::vector<double> finished;
    connections += effector.getOnStart().addListener([&] { ++started; });
    connections += effector.getOnFinish().addListener([&] { finished.push_back(engine.time().time()); });

    effector.startEffect(contactAt({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(started, 1);
    const auto spawned = copies();
    ASSERT_EQ(spawned.size(), 3u);
    std::vector<std::uint32_t> seeds;
    for (ParticleSystem* copy : spawned) {
        EXPECT_TRUE(copy->isPlaying());
        EXPECT_EQ(copy->sceneObject().parent(), &level); // beside the template
        seeds.push_back(copy->randomSeed);
    }
    // Sorting puts equal seeds side by side, so std::unique returns the end only if all three
    // differ. Copies with a shared seed would look identical.
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::unique(seeds.begin(), seeds.end()), seeds.end());

    runUntil(1.1);
    EXPECT_EQ(finished.size(), 3u);
    for (double at : finished) {
        // The clock moves in steps of 0.05 s, so a finish due at 1.0 may be noticed up to one
        // frame away; 0.051 allows that frame and a little rounding.
        EXPECT_NEAR(at, 1.0, 0.051);
    }
    ASSERT_EQ(copies().size(), 3u); // stopped, not gone yet
    EXPECT_FALSE(copies().front()->isPlaying());
    // Stopping and removal are separate steps. The copies are still found at 1.1 and must be gone
    // by 2.1.
    runUntil(2.1);
    EXPECT_TRUE(copies().empty());
}

// Three times the template's duration passes without a finish event, and both copies are still
// playing.
TEST_F(ParticleEffectTest, LoopingCopiesStayWhenLoopingIsAllowed) {
    sparks.looping = true;
    auto& effector = level.addComponent<Effector::CollisionParticleEffector>();
    effector.particleEffect = &sparks;
    effector.allowLooping = true;
    int finished = 0;
    connections += effector.getOnFinish().addListener([&] { ++finished; });
    effector.startEffect(contactAt({{0, 0, 0}, {1, 0, 0}}));
    runUntil(3.0);
    EXPECT_EQ(finished, 0);
    ASSERT_EQ(copies().size(), 2u);
    EXPECT_TRUE(copies().front()->isPlaying());
}

// The custom 0.5 s is shorter than the template's own 1 s, so a stop seen by 0.6 can only come
// from the custom value. This effector plays the template itself instead of a copy.
TEST_F(ParticleEffectTest, CustomDurationEndsThePlainEffectorAndItsSystem) {
    auto& effector = level.addComponent<Effector::ParticleEffector>();
    effector.particleEffect = &sparks;
    effector.customEffectDuration = 0.5f;
    int finished = 0;
    connections += effector.getOnFinish().addListener([&] { ++finished; });
    effector.startEffect();
    EXPECT_TRUE(sparks.isPlaying());
    runUntil(0.6);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sparks.isPlaying());
}

// The spawn point is the point of the effector's own colliders that lies closest to the intruder.
// For a body at (0, 3, 0.25), the box around the origin gives (0, 0.5, 0.25): y is held at the top
// face, while x and z already lie within the box. The box at x = 10 is much farther away.
TEST_F(ParticleEffectTest, TriggerEffectorSpawnsOnItsNearestColliderPoint) {
    SceneObject& pad = object("pad");
    auto& far = pad.addComponent<Collider>();
    far.setCenter({10, 0, 0});
    auto& near = pad.addComponent<Collider>();
    near.setCenter({0, 0, 0});
    auto& same = pad.addComponent<Collider>(); // as near as `near`, but later: loses
    same.setCenter({0, 0, 0});
    auto& effector = pad.addComponent<Effector::TriggerParticleEffector>();
    effector.particleEffect = &sparks;

    auto& body = TestSupport::box(engine, "player", {0, 3, 0.25f});
    EXPECT_EQ(effector.spawnPointFor(body), glm::vec3(0, 0.5f, 0.25f));

    effector.startEffect(body);
    EXPECT_THAT(copyPositions(), ElementsAre(glm::vec3(0, 0.5f, 0.25f)));
}

// Infinity serves as the "no point" result when the object has no collider. The effect then skips
// the copy but still raises start and finish once each, so a listener waiting for the end is not
// left hanging.
TEST_F(ParticleEffectTest, TriggerEffectorWithoutCollidersSpawnsNothingButStillFinishes) {
    auto& effector = object("bare").addComponent<Effector::TriggerParticleEffector>();
    effector.particleEffect = &sparks;
    int started = 0;
    int finished = 0;
    connections += effector.getOnStart().addListener([&] { ++started; });
    connections += effector.getOnFinish().addListener([&] { ++finished; });
    auto& body = object("player").addComponent<Collider>();
    EXPECT_EQ(effector.spawnPointFor(body), Varnel::Engine::EngineTools::infinityVector3());

    effector.startEffect(body);
    EXPECT_TRUE(copies().empty()); // a copy at infinity would have no usable transform
    EXPECT_EQ(started, 1);
    runUntil(1.1);
    EXPECT_EQ(finished, 1);
}

// Runs the whole chain, from module event through adapter to effector, without a direct call to
// startEffect.
TEST_F(ParticleEffectTest, AdaptersFeedTheStoredContactAndIntruder) {
    // Built like a scene: the adapters join their modules at creation, once every field is set.
    std::optional<Engine::BuildScope> building(engine);
    SceneObject& pad = object("pad");
    pad.addComponent<Collider>().setTrigger(true);
    auto& contacts = pad.addComponent<EventModule::Physics::CollisionEnterEventModule>();
    auto& entries = pad.addComponent<EventModule::Physics::TriggerEnterEventModule>();
    auto& onContact = pad.addComponent<Effector::CollisionParticleEffector>();
    onContact.particleEffect = &sparks;
    auto& onEntry = pad.addComponent<Effector::TriggerParticleEffector>();
    onEntry.particleEffect = &sparks;
    auto& contactAdapter = pad.addComponent<Effector::EventModuleCollisionParticleEffectorAdapter>();
    auto& entryAdapter = pad.addComponent<Effector::EventModuleTriggerParticleEffectorAdapter>();
    contactAdapter.collisionEventModule = &contacts;
    // The adapter holds the module twice, once by its specific type and once through the general
    // `eventModule` field, and both are set to the same object.
    contactAdapter.eventModule = &contacts;
    contactAdapter.collisionParticleEffector = &onContact;
    entryAdapter.triggerEventModule = &entries;
    entryAdapter.eventModule = &entries;
    entryAdapter.triggerParticleEffector = &onEntry;
    // Ending the scope completes the creation of the components. It has to come after the last
    // field is set and before the first event, or the adapters would not be listening yet.
    building.reset();

    contacts.onContactBegin(contactAt({{3, 0, 0}}));
    EXPECT_THAT(copyPositions(), ElementsAre(glm::vec3(3, 0, 0)));
    auto& body = TestSupport::box(engine, "player", {0, 0, 4});
    // The copy from the contact is still there, so the trigger's copy brings the count to two.
    entries.onTriggerEnter(body);
    EXPECT_EQ(copies().size(), 2u);
}

// PlayingSystem gives the copy made by the latest play. The first copy is played without a
// destruction delay and the second with one, to compare what becomes of them.
TEST_F(ParticleEffectTest, EmbeddedEffectPlaysCopiesAndDestroysThemAfterTheDelay) {
    Effects::PParticleEffect embedded;
    embedded.rootSystem = &sparks;
    embedded.play({1, 1, 1}, glm::quat(1, 0, 0, 0));
    ParticleSystem* first = embedded.PlayingSystem();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &sparks);
    EXPECT_TRUE(first->isPlaying());
    runUntil(3.0);
    EXPECT_FALSE(Ref<ParticleSystem>(first).isDestroyed()); // no delay: it stays

    embedded.destructionDelay = 0.5f;
    embedded.play();
    // A Ref can be asked whether its object is destroyed, which a raw pointer cannot tell.
    Ref<ParticleSystem> second(embedded.PlayingSystem());
    EXPECT_EQ(second->transform().position(), glm::vec3(5, 0, 0));
    embedded.pause();
    EXPECT_TRUE(second->isPaused());
    embedded.resume();
    EXPECT_TRUE(second->isPlaying());
    // The second play began at about 3.0, so its delay of 0.5 s has run out by 3.6.
    runUntil(3.6);
    EXPECT_TRUE(second.isDestroyed());
    // The effect may outlive its copy, so pause and stop must put up with a system that is already
    // destroyed.
    EXPECT_NO_THROW(embedded.pause());
    EXPECT_NO_THROW(embedded.stop());
}

// A destruction delay together with `instantiate` off would mean destroying the template, so play
// refuses with an ArgumentException.
TEST_F(ParticleEffectTest, EmbeddedEffectCannotDestroyTheRootItself) {
    Effects::PParticleEffect embedded;
    embedded.rootSystem = &sparks;
    embedded.instantiate = false;
    embedded.destructionDelay = 1.0f;
    try {
        embedded.play();
        FAIL() << "expected an argument error";
    } catch (const ArgumentException& error) {
        EXPECT_STREQ(error.what(), "PParticleEffect: Can't destroy if not instantiated. Set destruction delay to 0 "
                                   "or enable instantiation.");
    }
    // The error comes after the system was started, so the caller still has a playing template and
    // has to stop it.
    EXPECT_TRUE(sparks.isPlaying());
    embedded.stop();
    EXPECT_FALSE(sparks.isPlaying());
}

// No target is assigned, so the effector scales the object it sits on. With `y` off that axis
// keeps its 1, and the end is compared exactly as (3, 1, 3).
TEST_F(ParticleEffectTest, ScaleEffectorEasesItsOwnTransformByDefault) {
    auto& effector = level.addComponent<Effector::ScaleAnimationEffector>();
    effector.startValue = 1.0f;
    effector.endValue = 3.0f;
    effector.duration = 0.5f;
    effector.y = false;
    int finished = 0;
    connections += effector.getOnFinish().addListener([&] { ++finished; });
    effector.startEffect();
    runUntil(0.25);
    EXPECT_NEAR(level.transform().localScale().x, 2.0f, 0.25f); // half way along the ease
    runUntil(0.6);
    EXPECT_EQ(level.transform().localScale(), glm::vec3(3, 1, 3));
    EXPECT_EQ(finished, 1);
}

} // namespace
