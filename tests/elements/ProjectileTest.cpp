/*
 * Tests projectiles and what fires them: a projectile's flight, refiring and impact, a cannon or
 * plain shooter that launches it, and the errors for incomplete objects. build() puts the parts on
 * an object and projectile() wraps it for the usual complete case, activating it and running a
 * first step. Tests then fire, advance time with step() and compare positions with speed times
 * time. As a step is 0.02 s, 50 steps are one second of flight.
 */
#include "support/Boxes.h"
#include "support/EngineTest.h"

#include "elements/Cannon.h"
#include "elements/DirtProjectile.h"
#include "elements/ProjectileController.h"
#include "elements/ProjectileShooter.h"
#include "elements/Tree.h"
#include "platform/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "player/motion/DirectionRotator.h"
#include "player/motion/Directioned.h"
#include "player/motion/TransformDirectionable.h"
#include "player/move/RigidbodyMoveable.h"
#include "player/move/TransformMoveController.h"

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Game::Cannon;
using Tessaro::Game::DirtProjectile;
using Tessaro::Game::ProjectileBase;
using Tessaro::Game::ProjectileShooter;
using Tessaro::Move::RigidbodyMoveable;
using Tessaro::Move::TransformDirectionable;
using Types = Tessaro::Game::ProjectileBase::ProjectileTypes;

namespace {

// Projectiles built in code as the templates build them: a body without gravity, a box collider,
// the movable facet and a model child that turns to the flight. Frames are physics steps.
class ProjectileTest : public TestSupport::EngineTest {
protected:
    // Bodies move and collide through this system, so it has to be there before a test creates any
    // object.
    void SetUp() override { engine.addSystem<PhysicsWorld>(); }

    // All parts are present by default. A test for a missing part switches off just that one, or
    // the ones that depend on it.
    struct Parts {
        bool body = true;
        bool collider = true;
        bool moveable = true;
        bool model = true;
    };
    // Static, so that a template's builder and the half-built cases can use it without the
    // fixture's state. It does not touch the active state; callers that need the parts to start
    // together deactivate the root first.
    static SceneObject& build(SceneObject& root, const Parts& parts) {
        if (parts.body) {
            root.addComponent<RigidBody>().setUseGravity(false);
        }
        if (parts.collider) {
            root.addComponent<Collider>().setSize(glm::vec3(0.4f));
        }
        root.addComponent<DirtProjectile>();
        if (parts.moveable) {
            root.addComponent<RigidbodyMoveable>();
        }
        if (parts.model) {
            // The model's front is +z, so turning it to the flight means bringing that axis onto
            // the fire direction.
            root.createChild("model").addComponent<TransformDirectionable>().initialDirection = {0, 0, 1};
        }
        return root;
    }
    // The set function runs while the object is inactive, so type and impact flags are in place
    // before the projectile starts. The step afterwards lets it start before the test fires it.
    DirtProjectile& projectile(glm::vec3 at, const std::function<void(DirtProjectile&)>& set = {}) {
        SceneObject& root = object("projectile");
        root.setActive(false);
        root.transform().setPosition(at);
        DirtProjectile& made = *build(root, {}).getComponent<DirtProjectile>();
        if (set) {
            set(made);
        }
        root.setActive(true);
        step();
        return made;
    }
    void step(int count = 1) { frames(count, 0.02f); }
    static glm::vec3 position(ProjectileBase& p) { return p.transform().position(); }
    // Compares each component by itself, so the tolerance is per axis and not a distance.
    static bool near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
        return glm::all(glm::epsilonEqual(a, b, tolerance));
    }
};

// The directions have lengths 2 and 3 on purpose. At speed 5 the projectile must be 5 away after
// one second, not 10 or 15, while FireDirection() still returns the vector exactly as it was
// given.
TEST_F(ProjectileTest, EitherKindFliesAtTheVelocityAlongTheNormalisedDirectionFacingIt) {
    struct Case {
        Types type;
        glm::vec3 direction;
    };
    for (const Case& c : {Case{Types::Kinematic, {0, 0, 2}}, Case{Types::Impulse, {-3, 0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        DirtProjectile& dirt = projectile({0, 5, 0}, [&](DirtProjectile& p) { p.setType(c.type); });
        int fired = 0;
        connections += dirt.OnFired().addListener([&] { ++fired; });
        dirt.fire(c.direction, 5.0f);
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(dirt.FireDirection(), c.direction);
        EXPECT_EQ(dirt.FireVelocity(), 5.0f);
        step(50); // one second
        const glm::vec3 unit = glm::normalize(c.direction);
        EXPECT_TRUE(near(position(dirt), glm::vec3(0, 5, 0) + 5.0f * unit, 1e-3f)) << position(dirt).z;
        const Transform& model = dirt.sceneObject().child(0).transform();
        EXPECT_TRUE(near(model.rotation() * glm::vec3(0, 0, 1), unit)) << "the model faces the flight";
        // Both cases start at the same point, so the first projectile has to be out of the way of
        // the second.
        engine.destroy(dirt.sceneObject());
    }
}

// The second shot is at a right angle to the first, so any motion left over would show as a drift
// in x.
TEST_F(ProjectileTest, ARefiredProjectileDropsItsOldMotionFirst) {
    DirtProjectile& dirt = projectile({0, 5, 0});
    dirt.fire({1, 0, 0}, 5.0f);
    step(10);
    dirt.fire({0, 0, 1}, 5.0f);
    // Read right after refiring, as the start of the new flight: 25 steps are 0.5 s, which at
    // speed 5 adds 2.5 in z.
    const glm::vec3 turned = position(dirt);
    step(25);
    EXPECT_NEAR(position(dirt).x, turned.x, 1e-5f) << "nothing of the first shot is left";
    EXPECT_NEAR(position(dirt).z, turned.z + 2.5f, 1e-3f);
    // Two shots have been fired, yet one stop must be enough; a motion still kept from the first
    // would carry the projectile on.
    dirt.Moveable()->stopMoving();
    const glm::vec3 stopped = position(dirt);
    step(10);
    EXPECT_EQ(position(dirt), stopped) << "one stop ends every motion";
}

// Tries all four combinations of freezing and stopping on impact. Either flag alone is enough to
// hold the projectile, and only with both off does it fly on once the wall is taken away.
TEST_F(ProjectileTest, AWallHitIsOneImpactAndThenTheFlagsDecideWhatIsLeftOfTheFlight) {
    struct Case {
        bool freeze;
        bool stop;
        bool movesOnOnceTheWallIsGone;
    };
    const std::vector<Case> cases{
        {true, true, false}, {false, true, false}, {true, false, false}, {false, false, true}};
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeze) + " " + std::to_string(c.stop));
        // Each case has its own lane three units from the last, so its flight does not meet what
        // an earlier case used.
        x += 3.0f;
        Collider& wall = TestSupport::box(engine, "wall", {x, 0.5f, 3});
        DirtProjectile& dirt = projectile({x, 0.5f, 0}, [&](DirtProjectile& p) {
            p.setFreezeOnImpact(c.freeze);
            p.setStopOnImpact(c.stop);
        });
        int impacts = 0;
        // The listener counts impacts over the whole flight. With both flags off the projectile
        // goes on pressing against the wall, and that must not count again.
        connections += dirt.OnImpact().addListener([&] { ++impacts; });
        EXPECT_EQ(dirt.LastImpactCollision(), nullptr);
        dirt.fire({0, 0, 1}, 5.0f);
        // 60 steps at speed 5 would cover 6 units, so the projectile meets the wall early and
        // spends the remaining steps against it.
        step(60);
        EXPECT_EQ(impacts, 1);
        ASSERT_NE(dirt.LastImpactCollision(), nullptr);
        EXPECT_EQ(dirt.LastImpactCollision()->collider.get(), &wall);
        // The wall's near face is at 3 - 0.5 = 2.5 and the projectile's half size is 0.2, so its
        // centre rests at 2.3.
        EXPECT_NEAR(position(dirt).z, 2.5f - 0.2f, 1e-5f) << "flush against the wall";
        EXPECT_EQ(dirt.Moveable()->Freezed(), c.freeze);
        // Freezing shows in the body as well, which becomes kinematic; stopping alone leaves it
        // dynamic.
        EXPECT_EQ(dirt.sceneObject().getComponent<RigidBody>()->isKinematic(), c.freeze);

        // With the wall gone, any motion still kept shows itself: 10 steps would take the
        // projectile from 2.3 to about 3.3, past the 2.5 tested below.
        engine.destroy(wall.sceneObject());
        step(10);
        EXPECT_EQ(position(dirt).z > 2.5f, c.movesOnOnceTheWallIsGone);
        engine.destroy(dirt.sceneObject());
        step();
    }
}

// The projectile freezes without any flag being set, so that is its default. Firing again has to
// lift the freeze, or the second shot would not move at all.
TEST_F(ProjectileTest, AFrozenProjectileFiredAgainFliesAgain) {
    Collider& wall = TestSupport::box(engine, "wall", {0, 0.5f, 3});
    DirtProjectile& dirt = projectile({0, 0.5f, 0});
    dirt.fire({0, 0, 1}, 5.0f);
    step(60);
    ASSERT_TRUE(dirt.Moveable()->Freezed());
    engine.destroy(wall.sceneObject());
    dirt.fire({0, 0, 1}, 5.0f);
    const float from = position(dirt).z;
    // 10 steps of 0.02 s at speed 5 make one unit.
    step(10);
    EXPECT_NEAR(position(dirt).z, from + 1.0f, 1e-3f);
}

// The cannon takes its aim from the Directioned beside it and passes it with its own shootVelocity
// to the shooter, which fires the given projectile. The projectile's event must come before the
// cannon's, in each of two shots.
TEST_F(ProjectileTest, ACannonFiresItsProjectileBeforeItsShooterTellsAndReusesItWithoutCopies) {
    DirtProjectile& dirt = projectile({0, 5, 0});
    SceneObject& root = object("cannon");
    root.setActive(false);
    root.addComponent<Collider>();
    auto& cannon = root.addComponent<Cannon>();
    root.addComponent<Tessaro::Move::Directioned>().direction = {1, 0, 0};
    auto& shooter = root.addComponent<ProjectileShooter>();
    // Set before activation, because a shooter that makes copies reports an error when it has no
    // template. Here it is given an existing projectile instead.
    shooter.instantiateProjectile = false;
    shooter.setProjectile(&dirt);
    root.setActive(true);
    step();

    std::vector<std::string> told;
    connections += dirt.OnFired().addListener([&] { told.push_back("fired"); });
    connections += cannon.OnShoot().addListener([&] { told.push_back("shot"); });
    cannon.shoot();
    cannon.shoot();
    EXPECT_EQ(told, (std::vector<std::string>{"fired", "shot", "fired", "shot"}));
    EXPECT_EQ(shooter.LastShot(), &dirt);
    // Two shots were fired and there is still a single projectile in the scene, so the same one
    // was used twice.
    EXPECT_EQ(engine.findObjectsOfType<DirtProjectile>().size(), 1u);
    EXPECT_EQ(dirt.FireDirection(), glm::vec3(1, 0, 0));
    EXPECT_EQ(dirt.FireVelocity(), cannon.shootVelocity);
}

// Each shot should make a new object at the spawn, keeping the rotation the template gave it. The
// earlier copy must fly on undisturbed when the next is made.
TEST_F(ProjectileTest, EachShotCopiesTheTemplateAtTheSpawnWithTheTemplatesOwnRotation) {
    engine.resources().registerTemplate("Test/Dirt", [](Scene& scene) -> SceneObject& {
        SceneObject& root = scene.createObject("Dirt copy");
        // Neither the spawn nor the fire direction has this turn, so finding it on a copy proves
        // that it came from the template.
        root.transform().setEulerAngles({0, 30, 0});
        return build(root, {});
    });
    SceneObject& root = object("thrower");
    root.setActive(false);
    SceneObject& spawn = root.createChild("spawn");
    spawn.transform().setLocalPosition({0, 5, 1});
    auto& shooter = root.addComponent<ProjectileShooter>();
    shooter.projectileTemplate = "Test/Dirt";
    shooter.setProjectileSpawn(&spawn.transform());
    root.addComponent<Tessaro::Game::Tree>();
    root.setActive(true);
    step();

    std::vector<ProjectileBase*> shots;
    // The position is checked before any step, while the copy is still at the spawn, and then half
    // a second passes, in which it moves 1 unit at speed 2.
    for (int shot = 0; shot < 2; ++shot) {
        shooter.shoot({0, 0, 1}, 2.0f);
        ProjectileBase* copy = shooter.LastShot();
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(near(position(*copy), {0, 5, 1}));
        EXPECT_TRUE(near(copy->transform().eulerAngles(), {0, 30, 0}, 1e-3f));
        shots.push_back(copy);
        step(25);
    }
    EXPECT_NE(shots[0], shots[1]);
    // The first copy has flown through both waits, from z 1 to 3, and the second through one, from
    // 1 to 2.
    EXPECT_NEAR(position(*shots[0]).z, 3.0f, 1e-3f) << "each copy flies";
    EXPECT_NEAR(position(*shots[1]).z, 2.0f, 1e-3f);
}

// Builds one incomplete object per case and expects a clear error as soon as it is activated and
// stepped, before anything has been fired.
TEST_F(ProjectileTest, AMissingPartFailsBeforeTheFirstFrame) {
    struct Case {
        std::string name;
        std::function<void(SceneObject&)> build;
        std::string error;
    };
    // Turns a set of parts into a build function. The parts are captured by value because the
    // function is kept in the case list and called after this call has returned.
    const auto bare = [](Parts parts) { return [parts](SceneObject& o) { ProjectileTest::build(o, parts); }; };
    const std::vector<Case> cases{
        {"no body, no collider", bare({.body = false, .collider = false, .moveable = false}),
         "MissingComponentException: DirtProjectile: A Physical Component is required"},
        {"no movable facet", bare({.moveable = false}),
         "MissingComponentException: DirtProjectile: Adapter IMoveable is required by DirtProjectile but is missing"},
        {"no model to turn", bare({.model = false}),
         "MissingComponentException: DirtProjectile: Adapter IDirectionable is required by DirtProjectile but is "
         "missing"},
        {"cannon without shooter",
         [](SceneObject& o) {
             o.addComponent<Cannon>();
             o.addComponent<Tessaro::Move::Directioned>();
         },
         "MissingComponentException: Cannon: Adapter IShooter is required by Cannon but is missing"},
        {"cannon without aim",
         [](SceneObject& o) {
             o.addComponent<Cannon>();
             // Copying is switched off so that the absent template causes no error of its own and
             // the missing aim is what gets reported.
             o.addComponent<ProjectileShooter>().instantiateProjectile = false;
         },
         "MissingComponentException: Cannon: Adapter IDirectioned is required by Cannon but is missing"},
        {"shooter without template",
         [](SceneObject& o) {
             o.addComponent<Tessaro::Game::Tree>();
             // The spawn is set, which leaves the template as the missing reference.
             o.addComponent<ProjectileShooter>().projectileSpawn = o.transform();
         },
         "MissingReferenceException: ProjectileShooter: projectileTemplate is required but is missing"},
        {"shooter with a template that is not there",
         [](SceneObject& o) {
             o.addComponent<Tessaro::Game::Tree>();
             auto& shooter = o.addComponent<ProjectileShooter>();
             shooter.projectileSpawn = o.transform();
             // A name that was never registered: it is set, so the error must differ from the one
             // for no name and quote it.
             shooter.projectileTemplate = "Pieces/Nowhere";
         },
         "MissingReferenceException: ProjectileShooter: projectileTemplate \"Pieces/Nowhere\" is no template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clearReportedErrors();
        SceneObject& root = object("half-built");
        root.setActive(false);
        c.build(root);
        root.setActive(true);
        step();
        // More than one error is allowed, since leaving out a part can break several components.
        // The first one is what has to match.
        ASSERT_FALSE(engine.reportedErrors().empty());
        EXPECT_EQ(engine.reportedErrors()[0], c.error);
        // Removes the incomplete object and lets a step pass, so that it is gone when the next
        // case is built.
        engine.destroy(root);
        step();
    }
}

// Here the move controller and the rotator are handed over by hand, before the first step. Unlike
// the dirt projectile's model, the object turned by this rotator faces along its -z axis.
TEST_F(ProjectileTest, AProjectileControllerFacesTheFlightAndAcceleratesToTheVelocity) {
    SceneObject& root = object("plain shot");
    auto& controller = root.addComponent<Tessaro::Move::TransformMoveController>();
    controller.transform = root.transform();
    auto& rotator = root.addComponent<Tessaro::Move::DirectionRotator>();
    auto& shot = root.addComponent<Tessaro::Game::ProjectileController>();
    shot.moveController = controller;
    shot.directionRotater = rotator;
    step();
    int fired = 0;
    connections += shot.getOnFire().addListener([&] { ++fired; });
    shot.fire({2, 0, 0}, 0.2f, 4.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(near(root.transform().rotation() * glm::vec3(0, 0, -1), {1, 0, 0}));
    // 60 steps are 1.2 s, after which the speed must have settled at 4. The direction has length
    // 2, so a result of 8 would mean that it was not normalised.
    step(60);
    EXPECT_TRUE(near(controller.Velocity(), {4, 0, 0}, 1e-3f));
}

} // namespace
