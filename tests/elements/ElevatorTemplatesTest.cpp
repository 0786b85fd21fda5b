/*
 * Plays the elevator and ground enemy templates in a small level with a real character. The
 * elevator tests place the player on a platform, wait for it to arrive, walk off onto a ledge and
 * wait again, so that one pass covers the ride, the level step across and the return of the empty
 * platform. The enemy test lets two enemies come up and fire once, one with its projectile
 * overridden and one unchanged, and tells them apart by the type of shot. Positions are checked
 * against the coordinates in the level text.
 */
#include "elements/CharacterLevelFixture.h"
#include "elements/StandInShot.h"
#include "support/LogCapture.h"

#include "elements/DirtProjectile.h"
#include "elements/ElevatorComplex.h"
#include "elements/ElevatorOneDimension.h"
#include "elements/GroundEnemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::ElevatorStates;
using Tessaro::Game::ElevatorComplex;
using Tessaro::Game::ElevatorOneDimension;
using Tessaro::Game::GroundEnemy;

namespace {

// The shipped pieces in a small level: an elevator in the floor at (2, 0) beside a ledge one block
// high at (2, 1); a complex elevator at (-2, 0) that comes up and over to (-2, 2), beside a ledge
// at (-2, 3); blocks on the ledges stop a walk there. Two ground enemies, one armed with a stand-in
// projectile, one as the template ships (no projectile yet).
constexpr const char* Level = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "lift", "template": "Pieces/Elevator", "position": [2, 0, 0]},
    {"id": "ledge", "template": "Blocks/Wall", "position": [2, 0.5, 1]},
    {"id": "ledgeEnd", "template": "Blocks/Wall", "position": [2, 1.5, 2]},
    {"id": "ferry", "template": "Pieces/ComplexElevator", "position": [-2, 0, 0]},
    {"id": "landing", "template": "Blocks/Wall", "position": [-2, 0.5, 3]},
    {"id": "landingEnd", "template": "Blocks/Wall", "position": [-2, 1.5, 4]},
    {"id": "armed", "template": "Pieces/GroundEnemy", "position": [2, 0, -2],
     "overrides": {"enemy": {"name": "Armed Enemy", "components": {"GroundEnemy": {"projectile": "Test/Shot"}}}}},
    {"id": "shipped", "template": "Pieces/GroundEnemy", "position": [-2, 0, -2]}],
  "grids": [{"id": "floor", "origin": [-3, -0.5, -3], "palette": {"#": "Blocks/Floor"},
             "layers": [["#######", "#######", "#######", "#.###.#", "#######", "#######", "#######"]]}]})";

class ElevatorTemplatesTest : public TestSupport::CharacterLevelTest {
protected:
    // In the level's floor grid the fourth row lies at z = 0, and its two dots leave holes at x =
    // -2 and x = 2 for the platforms.
    ElevatorTemplatesTest() : CharacterLevelTest(Level) {}

    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The body's origin is the top of the platform, so this can be compared directly with floor
    // and ledge heights.
    static glm::vec3 at(const Tessaro::Game::ElevatorBase& e) { return e.Rigidbody()->position(); }
    // Measures the distance in all three axes at once, so sideways drift during a ride fails as
    // well as a wrong height.
    void expectFeetAt(glm::vec3 expected) {
        EXPECT_LT(glm::length(feet() - expected), 1e-4f)
            << "feet at (" << feet().x << ", " << feet().y << ", " << feet().z << ")";
    }
};

TEST_F(ElevatorTemplatesTest, TheElevatorLiftsThePlayerFlushToTheLedgeAndGoesBackDownBehindThem) {
    auto& lift = piece<ElevatorOneDimension>("Elevator Platform");
    placePlayer({2, 0, 0});
    seconds(3.0);
    EXPECT_EQ(lift.State(), ElevatorStates::RAISED);
    expectFeetAt({2, 1, 0});

    // The ledge block is centred on y = 0.5 and its top is at 1, level with the raised platform.
    // It begins at z = 0.5, so feet beyond 0.9 are clear of the platform's edge.
    run({0, 0, 1});
    EXPECT_NEAR(feet().y, 1.0f, 1e-5f) << "walked level onto the ledge";
    EXPECT_GT(feet().z, 0.9f);
    // With the player gone nothing keeps the elevator up, and it sinks without a call from the
    // test.
    seconds(2.5);
    EXPECT_EQ(lift.State(), ElevatorStates::SUNKEN);
    EXPECT_EQ(at(lift), glm::vec3(2, 0, 0)) << "its top flush with the floor again";
}

TEST_F(ElevatorTemplatesTest, TheComplexElevatorCarriesThePlayerUpAndAcrossAndComesBackToItsHole) {
    auto& ferry = piece<ElevatorComplex>("Complex Elevator Platform");
    placePlayer({-2, 0, 0});
    seconds(4.5);
    EXPECT_EQ(ferry.State(), ElevatorStates::RAISED);
    // Both parts of the path show here: one unit up from the hole and two along z.
    expectFeetAt({-2, 1, 2});

    run({0, 0, 1});
    EXPECT_NEAR(feet().y, 1.0f, 1e-5f);
    // The landing block begins at z = 2.5, where the platform ends, so 2.9 means that the player
    // stands on it.
    EXPECT_GT(feet().z, 2.9f) << "stepped off onto the landing";
    seconds(4.5);
    EXPECT_EQ(ferry.State(), ElevatorStates::SUNKEN);
    EXPECT_EQ(at(ferry), glm::vec3(-2, 0, 0));
}

TEST_F(ElevatorTemplatesTest, TheGroundEnemyComesOutOfItsMoundFacingItsFirstDirectionAndShootsWithItsSound) {
    // The level names Test/Shot as the armed enemy's projectile, so the template has to be
    // registered before that enemy fires.
    TestSupport::StandInShot::registerTemplate(engine.resources(), "Test/Shot");
    // Starts capturing before the enemies fire, so that a message about an absent projectile would
    // be counted below.
    TestSupport::LogCapture log;
    auto& armed = piece<GroundEnemy>("Armed Enemy");
    auto& shipped = piece<GroundEnemy>("Ground Enemy");
    const auto top = [](GroundEnemy& e) { return e.sceneObject().getComponent<Collider>()->bounds().max().y; };
    EXPECT_LT(top(armed), 0.0f) << "hidden in the floor";
    seconds(4.5);
    EXPECT_EQ(armed.State(), ElevatorStates::RAISED);
    EXPECT_NEAR(armed.sceneObject().getComponent<Collider>()->bounds().min().y, 0.0f, 1e-5f) << "up on the floor";
    // Turns the enemy's own front direction by its current rotation and expects -Z, which tests
    // where it faces whatever its model's front is.
    EXPECT_LT(glm::length(armed.transform().rotation() * armed.initialFrontDirection - glm::vec3(0, 0, -1)), 1e-5f);
    // Brings the total to 5.5 s, by which each enemy has fired once and not yet again; a much
    // longer wait could change the counts below.
    seconds(1.0);

    const auto shots = engine.findObjectsOfType<TestSupport::StandInShot>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->FireDirection(), glm::vec3(0, 0, -1));
    // The enemy stands at (2, 0, -2), so the shot starts half a unit up and 0.65 ahead along -Z.
    EXPECT_LT(glm::length(shots[0]->firedFrom - glm::vec3(2, 0.5f, -2.65f)), 1e-5f) << "from in front of its snout";
    EXPECT_EQ(clipsStarted(), (std::vector<std::string>{"dirt_throw", "dirt_throw"})) << "one throw each";
    // The override replaced the projectile of the armed enemy, so the single DirtProjectile comes
    // from the unchanged one, while both play the same sound.
    EXPECT_EQ(engine.findObjectsOfType<Tessaro::Game::DirtProjectile>().size(), 1u) << "the template throws dirt";
    EXPECT_EQ(log.count("has no projectile template"), 0);
    EXPECT_EQ(shipped.State(), ElevatorStates::RAISED);
    EXPECT_TRUE(engine.reportedErrors().empty());
}

} // namespace
