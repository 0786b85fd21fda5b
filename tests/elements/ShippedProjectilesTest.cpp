/*
 * Plays shipped cannons, cannon balls and dirt in one small level and checks the flight, the
 * impact, the store balance and the end of the level. Shots come about in two ways: the player
 * runs into a locked cannon, which spends an ammunition and fires along +X, or a test instantiates
 * a projectile and fires it itself. SetUp collects level finishes from the controller's event,
 * while played and part find sounds and scene objects by name. The expected positions are worked
 * out from the grid in Level, so moving a piece there changes the numbers in the tests.
 */
#include "elements/CharacterLevelFixture.h"

#include "elements/CannonAmmunition.h"
#include "elements/CannonProjectile.h"
#include "elements/DirtProjectileInteractor.h"
#include "elements/ProjectileImpactPresenceDestroyer.h"
#include "flow/GameController.h"
#include "flow/GameStoreAssets.h"
#include "platform/Resources.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/store/Level.h"
#include "scripting/presence/GraphicalPresenceEnabler.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::GameStoreAssets;
using Tessaro::Game::CannonProjectile;
using Tessaro::Game::DirtProjectile;
using Tessaro::Game::GameController;
using Tessaro::Game::ProjectileBase;

namespace {

// Counts the hits it offers to a target, and offers them as the shipped interactor does.
class CountingDirtInteractor : public Tessaro::Game::DirtProjectileInteractor {
public:
    int offered = 0;
    // Counts before handing on, so that an offer is recorded whatever the base class then does
    // with the target.
    void onImpactInteraction(const Collision& impact, Tessaro::IProjectileTarget<DirtProjectile>& target) override {
        ++offered;
        DirtProjectileInteractor::onImpactInteraction(impact, target);
    }
};

// The character spawns at the origin with an ammunition two ahead; a cannon aimed at +X stands
// three ahead and an unfed one two to the left of it. Walls close the far end (z = 7) and the
// right side (x = 5).
constexpr const char* Level = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "ammunition", "template": "Pieces/CannonAmmunition", "position": [0, 0.5, 1]},
    {"id": "fed", "name": "Fed Cannon", "template": "Pieces/Cannon", "position": [0, 0, 3], "rotation": [0, 90, 0],
     "overrides": {"cannon": {"components": {"Directioned": {"direction": [1, 0, 0]}}}}},
    {"id": "unfed", "name": "Unfed Cannon", "template": "Pieces/Cannon", "position": [-2, 0, 3],
     "rotation": [0, 90, 0], "overrides": {"cannon": {"components": {"Directioned": {"direction": [1, 0, 0]}}}}}],
  "grids": [{"id": "floor", "origin": [-3, -0.5, -1], "palette": {"#": "Blocks/Floor"},
             "layers": [["#########", "#########", "#########", "#########", "#########", "#########", "#########",
                         "#########", "#########"]]},
            {"id": "far", "origin": [-3, 0.5, 7], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWWWWWW"]]},
            {"id": "side", "origin": [5, 0.5, -1], "palette": {"W": "Blocks/Wall"},
             "layers": [["W", "W", "W", "W", "W", "W", "W", "W"]]}]})";

class ShippedProjectilesTest : public TestSupport::CharacterLevelTest {
protected:
    ShippedProjectilesTest() : CharacterLevelTest(Level) {}

    void SetUp() override {
        CharacterLevelTest::SetUp();
        connections += GameController::onLevelFinished.add(
            [this](Store::Level&, bool completed) { finishes.push_back(completed); });
    }

    // One entry for each finish, so comparing the whole vector with {false} checks both the
    // outcome and that the level ended just once.
    std::vector<bool> finishes; // completed, for each level finish
    Store::ProgressStore& store() { return saves.progress(); }
    const std::string& ammunition = GameStoreAssets::CANNON_AMMUNITION_ID;

    // One start anywhere in the list is enough; this tells neither when nor how often the clip was
    // played.
    bool played(const std::string& clip) {
        const auto clips = clipsStarted();
        return std::find(clips.begin(), clips.end(), clip) != clips.end();
    }
    // Searches depth first, testing a child before its descendants, and returns the first match or
    // null. The object passed in is not tested itself. The pointer is borrowed from the parent's
    // child list, so look the part up again after anything that may destroy it.
    SceneObject* part(SceneObject& under, const std::string& name) {
        for (const auto& child : under.children()) {
            if (child->name() == name) {
                return child.get();
            }
            if (SceneObject* deeper = part(*child, name)) {
                return deeper;
            }
        }
        return nullptr;
    }
    // A copy of a shipped projectile, fired.
    ProjectileBase& shoot(const std::string& path, glm::vec3 from, glm::vec3 direction) {
        // The template at this path must carry a ProjectileBase, because the component is
        // dereferenced without a check. The copy is moved into place before it is fired, so the
        // flight starts at the given point.
        SceneObject& copy = engine.resources().instantiate(path);
        copy.transform().setPosition(from);
        auto& projectile = *copy.getComponent<ProjectileBase>();
        projectile.fire(direction, 6.0f);
        return projectile;
    }
    // Both signs are required: a player who is frozen but still visible does not count as killed.
    bool killed() { return player()->isFrozen() && !player()->graphicalPresenceEnabler->getEnabled(); }
};

TEST_F(ShippedProjectilesTest, ALockedCannonFiresAlongItsAimForEachAmmunitionAndShowsTheSignWithout) {
    struct Case {
        const char* cannon;
        float lane;
        int held;
        bool fed; // the lane has an ammunition on the way
    };
    for (const Case& c : {Case{"Fed Cannon", 0, 1, true}, Case{"Unfed Cannon", -2, 0, false}}) {
        SCOPED_TRACE(c.cannon);
        // Emptying the balance first makes each case start from exactly its own number; otherwise
        // the unit left by the fed case would feed the second cannon too.
        store().take(ammunition, store().balance(ammunition));
        store().give(ammunition, c.held);
        SceneObject& cannon = *root(c.cannon);
        SceneObject& sign = *part(cannon, "No Key Message");
        // The fed case's ball may still exist when the unfed case runs, so balls are counted
        // against this number rather than against zero.
        const std::size_t before = engine.findObjectsOfType<CannonProjectile>().size();
        placePlayer({c.lane, 0, 0});
        run({0, 0, 1});
        // The cannon stands at z = 3 in a unit cell whose near edge is at 2.5. The player stops
        // 0.45 short of that edge, at z = 2.05.
        EXPECT_NEAR(feet().z, 2.5f - 0.45f, 1e-4f) << "stopped against the cannon, on the grid";
        // In the fed lane the balance goes 1 held + 1 picked up - 1 spent = 1; in the unfed lane
        // it stays 0.
        EXPECT_EQ(store().balance(ammunition), c.held) << (c.fed ? "one picked up, one spent" : "none held");
        const auto balls = engine.findObjectsOfType<CannonProjectile>();
        EXPECT_EQ(sign.activeSelf(), !c.fed) << "the lock's no-ammunition sign";
        // An ASSERT, since balls.back() below needs at least one ball in the fed case.
        ASSERT_EQ(balls.size(), before + (c.fed ? 1 : 0));
        if (!c.fed) {
            continue;
        }
        EXPECT_TRUE(engine.findObjectOfType<Tessaro::Game::CannonAmmunition>()->Collected());
        const glm::vec3 flying = balls.back()->transform().position();
        EXPECT_GT(flying.x, 0.9f) << "from the muzzle on the cannon's +X side, on along +X";
        EXPECT_NEAR(flying.y, 0.52f, 1e-4f);
        EXPECT_NEAR(flying.z, 3.0f, 1e-4f);
        EXPECT_EQ(balls.back()->FireDirection(), glm::vec3(1, 0, 0));
        EXPECT_TRUE(played("ammunition"));
        EXPECT_TRUE(played("cannon_shot"));
    }
}

TEST_F(ShippedProjectilesTest, ACannonBallFliesStraightIntoTheWallAndItsBodyGoesShortlyAfter) {
    store().give(ammunition, 1);
    // Starts beyond the ammunition at z = 1, so no pickup lies on the way and the shot has to be
    // paid from the balance.
    placePlayer({0, 0, 2});
    run({0, 0, 1});
    auto* ball = engine.findObjectOfType<CannonProjectile>();
    ASSERT_NE(ball, nullptr);
    int impacts = 0;
    connections += ball->OnImpact().addListener([&] { ++impacts; });
    // The limit of 5 s of engine time makes a ball that hits nothing fail the next check instead
    // of looping forever.
    while (impacts == 0 && engine.time().time() < 5.0) {
        frame();
    }
    ASSERT_EQ(impacts, 1);
    // The side wall is centred on x = 5 and half a unit thick on this side; with the ball's 0.2
    // that gives 5 - 0.5 - 0.2 = 4.3.
    EXPECT_NEAR(ball->transform().position().x, 5 - 0.5f - 0.2f, 1e-4f) << "flush against the side wall";
    EXPECT_NEAR(ball->transform().position().z, 3.0f, 1e-5f);
    EXPECT_TRUE(played("impact"));
    EXPECT_NE(root("Cannon Ball Burst"), nullptr) << "the impact's particles";
    SceneObject* presence = part(ball->sceneObject(), "Cannon Ball Presence");
    ASSERT_NE(presence, nullptr);
    frames(12);
    // Searches again instead of using the pointer from above, which may no longer refer to a
    // living object.
    EXPECT_EQ(part(ball->sceneObject(), "Cannon Ball Presence"), nullptr) << "gone after 0.12 s";
    EXPECT_FALSE(ball->isDestroyed()) << "the projectile itself stays";
}

TEST_F(ShippedProjectilesTest, DirtAndACannonBallKillThePlayerAndEndTheLevelAsFailedOnce) {
    struct Case {
        const char* path;
        const char* presence;
        const char* particles;
        const char* sound;
    };
    for (const Case& c : {Case{"Pieces/Dirt", "Dirt Presence", "Dirt Splash", "dirt_splat"},
                          Case{"Pieces/CannonBall", "Cannon Ball Presence", "Cannon Ball Burst", "impact"}}) {
        SCOPED_TRACE(c.path);
        // Loading the level again gives the second case a living player and a level under way,
        // after the first case ended both.
        engine.scenes().loadScene("Level_0_0");
        frames(2);
        // Cleared after the reload, so that a finish reported while the old level was being
        // replaced is not counted against this shot.
        finishes.clear();
        ASSERT_TRUE(GameController::getInstance().levelIsUnderWay());
        // Fired from x = 3 towards the player at the origin. Contact is expected at 0.45 + 0.2 =
        // 0.65, so at 6 units per second the shot flies 2.35 units, or about 0.4 s.
        ProjectileBase& shot = shoot(c.path, {3, 0.5f, 0}, {-1, 0, 0});
        frames(40);
        EXPECT_TRUE(killed());
        EXPECT_EQ(finishes, std::vector<bool>{false}) << "ended as failed, once";
        // The tolerance accepts a stop between x = 0.5 and 0.8.
        EXPECT_NEAR(shot.transform().position().x, 0.45f + 0.2f, 0.15f) << "stopped where it hit";
        EXPECT_TRUE(played(c.sound));
        EXPECT_NE(root(c.particles), nullptr);
        EXPECT_EQ(part(shot.sceneObject(), c.presence), nullptr);
    }
}

TEST_F(ShippedProjectilesTest, DirtLyingFrozenStillKillsThePlayerWhoWalksIntoIt) {
    SceneObject& copy = engine.resources().instantiate("Pieces/Dirt");
    copy.transform().setPosition({2, 0.5f, 4});
    // Left lying where it lands, so that it can be walked into.
    engine.destroy(*copy.getComponent<Tessaro::Game::ProjectileImpactPresenceDestroyer>());
    // Added before the shot, so that the hit on the wall would be counted as well if it were
    // offered to a target.
    auto& counting = copy.addComponent<CountingDirtInteractor>();
    auto& dirt = *copy.getComponent<DirtProjectile>();
    int impacts = 0;
    connections += dirt.OnImpact().addListener([&] { ++impacts; });
    // From z = 4 to the far wall's face at z = 6.5, less the dirt's 0.2, is 2.3 units, or about
    // 0.4 s of flight.
    dirt.fire({0, 0, 1}, 6.0f);
    frames(60);
    ASSERT_EQ(impacts, 1) << "the far wall";
    EXPECT_TRUE(dirt.Moveable()->Freezed());
    EXPECT_EQ(counting.offered, 0) << "a wall is nobody's target";
    EXPECT_FALSE(killed());

    // The lane at x = 2 is clear of both cannons, which stand at x = 0 and x = -2, so the player
    // can run straight to the dirt at about z = 6.3.
    placePlayer({2, 0, 0});
    run({0, 0, 1});
    EXPECT_TRUE(killed());
    // The count goes on from the wall: one impact there and one from the player.
    EXPECT_EQ(impacts, 2) << "the frozen dirt reports the touch as an impact";
    EXPECT_EQ(counting.offered, 1) << "and offers it to the player";
    EXPECT_EQ(finishes, std::vector<bool>{false});
}

} // namespace
