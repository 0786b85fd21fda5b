#include "elements/EventLog.h"
#include "elements/StandInShot.h"
#include "support/ContentFixture.h"
#include "support/LogCapture.h"

#include "elements/GroundEnemy.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::ElevatorStates;
using Tessaro::Game::GroundEnemy;
using TestSupport::StandInShot;
using Events = std::vector<std::string>;

namespace {

// Step length used as tolerance, since an event falls on the first frame at or after its due time.
constexpr double Frame = 1.0 / 60.0;

// A ground enemy in a scene file: sunken with its top inside the floor, coming up to y = 0 with
// its spawn point in front of its snout, copying "Test/Shot" for each shot.
class GroundEnemyTest : public TestSupport::ContentTest {
protected:
    // The base set-up comes first, as the rest adds to its content. Scenes refer to the clip and
    // templates by name, so these are registered before a test loads one.
    void SetUp() override {
        ContentTest::SetUp();
        audio().clips().add(AudioClip("throw", 1, 48000, std::vector<float>(480, 0.5f)));
        // The shared source that plays a shot when the enemy has none of its own. Its name is what
        // makes such a voice read "Global:throw".
        writeTemplate("SceneObjectSingletons/GlobalSoundEffectAudioSource",
                      R"({"format": 2, "root": {"id": "source", "name": "Global",
                          "components": [{"type": "AudioSource"}]}})");
        StandInShot::registerTemplate(engine.resources(), "Test/Shot");
        // A plain object that exists as a template but has nothing on it that can be fired, for
        // the case of an unusable copy.
        engine.resources().registerTemplate("Test/Rock",
                                            [](Scene& scene) -> SceneObject& { return scene.createObject("Rock"); });
    }

    // Splices the fragments into one enemy object. `enemyFields` and `rhythm` go inside a
    // component after its type, so each starts with a comma unless empty. An empty `rhythm` leaves
    // out the time controller altogether, while `more` adds whole components.
    GroundEnemy&
    enemy(const std::string& enemyFields, const std::string& rhythm,
          const std::string& more = R"(, {"type": "GroundEnemyEffector", "firedSound": {"clip": "throw"}})") {
        writeScene("Enemy", R"({"format": 2, "objects": [{"id": "enemy", "name": "Mole", "position": [0, -1, 0],
            "components": [
              {"type": "RigidBody", "isKinematic": true, "useGravity": false},
              {"type": "Collider", "center": [0, 0.45, 0], "size": [0.7, 0.9, 0.7]},
              {"type": "GroundEnemy")" +
                                enemyFields + R"(})" +
                                (rhythm.empty() ? "" : R"(, {"type": "GroundEnemyTimeController")" + rhythm + "}") +
                                more + R"(],
            "children": [{"id": "spawn", "position": [0, 0.5, -0.65]}]}]})");
        EXPECT_EQ(load("Enemy"), "");
        GroundEnemy& made = *engine.findObjectOfType<GroundEnemy>();
        events.connect(made.OnRaiseStart(), "raiseStart");
        events.connect(made.OnRaised(), "raised");
        events.connect(made.OnSinkStart(), "sinkStart");
        events.connect(made.OnSunken(), "sunken");
        events.connect(made.OnProjectileFired(), "fired");
        return made;
    }
    // The two fields an enemy needs to shoot. Tests of a badly set up enemy pass their own fields
    // in place of this.
    static constexpr const char* Armed = R"(, "projectile": "Test/Shot", "projectileSpawn": "spawn")";

    std::vector<StandInShot*> shots() { return engine.findObjectsOfType<StandInShot>(); }
    // Turns the model's original front by its current rotation, giving the direction it visibly
    // faces, independent of the stored Direction().
    static glm::vec3 facing(const GroundEnemy& e) { return e.transform().rotation() * e.initialFrontDirection; }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // The time from the n-th `from` event to the m-th `to` event.
    double between(const std::string& from, int n, const std::string& to, int m) const {
        // Separate indexes allow a gap across cycles, such as the first sunken to the second
        // raiseStart.
        return events.timeOf(to, m) - events.timeOf(from, n);
    }

    TestSupport::EventLog events{engine};
};

// Compares by distance with a small margin, because rotated vectors carry rounding errors.
void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_LT(glm::length(actual - expected), 1e-5f) << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Defaults: 2 s wait, 2 s up, a shot 1 s after arriving, 4 s up in all, 2 s down, turn, 4 s down.
TEST_F(GroundEnemyTest, WithTheDefaultsItRisesShootsAndSinksInRhythmTurningThroughItsDirections) {
    GroundEnemy& mole = enemy(Armed, R"(, "directions": [[1, 0, 0], [0, 0, 1]])");
    frame();
    const double started = engine.time().time();
    expectNear(facing(mole), {1, 0, 0});
    // One cycle is 2 up, 4 above, 2 down and 4 below, so 12 s. Rises start at about 2, 14 and 26 s
    // and shots come at 5, 17 and 29 s; the third sink would start at 32 s, after the run ends.
    seconds(30.0);

    EXPECT_EQ(events.names, (Events{"raiseStart", "raised", "fired", "sinkStart", "sunken", "raiseStart", "raised",
                                    "fired", "sinkStart", "sunken", "raiseStart", "raised", "fired"}));
    // Two frames of margin here, one more than for the gaps between events, as `started` is a
    // clock reading and not an event.
    EXPECT_NEAR(events.timeOf("raiseStart") - started, 2.0, 2 * Frame);
    struct Gap {
        const char* from;
        int n;
        const char* to;
        int m;
        double seconds;
    };
    for (const Gap& g : {Gap{"raiseStart", 0, "raised", 0, 2.0}, Gap{"raised", 0, "fired", 0, 1.0},
                         Gap{"raised", 0, "sinkStart", 0, 4.0}, Gap{"sinkStart", 0, "sunken", 0, 2.0},
                         Gap{"sunken", 0, "raiseStart", 1, 4.0}, Gap{"raised", 1, "fired", 1, 1.0},
                         Gap{"sunken", 1, "raiseStart", 2, 4.0}, Gap{"raised", 2, "fired", 2, 1.0}}) {
        SCOPED_TRACE(std::string(g.from) + " " + std::to_string(g.n) + " to " + g.to + " " + std::to_string(g.m));
        EXPECT_GE(between(g.from, g.n, g.to, g.m), g.seconds - 1e-6);
        EXPECT_LE(between(g.from, g.n, g.to, g.m), g.seconds + Frame + 1e-6);
    }

    // Three shots are asserted because `expected` below has exactly three entries.
    const std::vector<StandInShot*> fired = shots();
    ASSERT_EQ(fired.size(), 3u);
    // With two directions the third shot is back at the first. The spawn child at (0, 0.5, -0.65)
    // lies 0.65 along the front (0, 0, -1), so facing (1, 0, 0) puts it at (0.65, 0.5, 0).
    const glm::vec3 expected[] = {{1, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    for (std::size_t i = 0; i < fired.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fired[i]->shots, 1);
        expectNear(fired[i]->FireDirection(), expected[i]);
        EXPECT_EQ(fired[i]->FireVelocity(), 5.0f);
        // From the spawn point in front of the snout, with the enemy up at y = 0 and facing the shot.
        expectNear(fired[i]->firedFrom, expected[i] * 0.65f + glm::vec3(0, 0.5f, 0));
    }
    // It is still up after the third shot, and it turns only once it has sunk, so it keeps that
    // shot's direction.
    expectNear(facing(mole), {1, 0, 0});
    EXPECT_EQ(startedVoices(), (std::vector<std::string>{"Global:throw", "Global:throw", "Global:throw"}));
}

TEST_F(GroundEnemyTest, AnEmptyDirectionListNeverRises) {
    // An empty list and a missing time controller must give the same result: no motion at all.
    for (const char* rhythm : {R"(, "directions": [])", ""}) {
        SCOPED_TRACE(rhythm);
        events.take();
        GroundEnemy& mole = enemy(Armed, rhythm);
        seconds(20.0);
        EXPECT_EQ(events.names, Events{});
        EXPECT_EQ(mole.State(), ElevatorStates::SUNKEN);
        EXPECT_EQ(mole.transform().position(), glm::vec3(0, -1, 0));
        EXPECT_EQ(mole.Direction(), glm::vec3(0, 0, -1)) << "still its front";
    }
}

// The shot is asked for before the sink, so with equal times it still goes out as the enemy
// starts down.
TEST_F(GroundEnemyTest, AFireDelayAboveTheUpTimeIsRefusedAndAnEqualOneStillShoots) {
    struct Case {
        const char* rhythm;
        std::string error;
        Events expected;
    };
    // In the second case a cycle is 2 up, 1 above, 2 down and 4 below after the first wait of 2 s.
    // It is sunken at 7 s and would rise again at 11 s, so 10 s hold one cycle.
    const std::vector<Case> cases{
        {R"(, "upTime": 0.5, "fireDelay": 1, "directions": [[1, 0, 0]])",
         "ArgumentException: GroundEnemyTimeController: Fire Delay can't be higher than up time.",
         {}},
        {R"(, "upTime": 1, "fireDelay": 1, "directions": [[1, 0, 0]])",
         "",
         {"raiseStart", "raised", "fired", "sinkStart", "sunken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rhythm);
        events.take();
        enemy(Armed, c.rhythm);
        seconds(10.0);
        EXPECT_EQ(engine.reportedErrors(), c.error.empty() ? std::vector<std::string>{} : std::vector{c.error});
        EXPECT_EQ(events.names, c.expected);
        if (!c.expected.empty()) {
            // Exact equality, as both happen in the same frame; the order in the list above shows
            // that the shot went first.
            EXPECT_EQ(events.timeOf("fired"), events.timeOf("sinkStart"));
        }
    }
}

TEST_F(GroundEnemyTest, SettingTheDirectionTurnsTheModelToFaceIt) {
    // Without a time controller nothing else turns the enemy between the calls.
    GroundEnemy& mole = enemy(Armed, "");
    for (const glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        SCOPED_TRACE(std::to_string(d.x) + " " + std::to_string(d.z));
        mole.setDirection(d);
        // The stored direction must come back unchanged, while the facing is computed from a
        // rotation and is compared with a margin.
        EXPECT_EQ(mole.Direction(), d);
        expectNear(facing(mole), d);
    }
}

// A mis-built enemy says so once, names itself, and never fires; a sunken one does not even try.
TEST_F(GroundEnemyTest, AnEnemyThatCannotShootSaysSoOnceAndNeverFires) {
    struct Case {
        const char* fields;
        const char* problem;
    };
    // Each case breaks one thing: no template, no spawn point, a template name that does not
    // exist, and a template whose copy cannot be fired.
    const std::vector<Case> cases{
        {R"(, "projectileSpawn": "spawn")", "Mole: this ground enemy has no projectile template, so it does not fire"},
        {R"(, "projectile": "Test/Shot")", "Mole: this ground enemy has no projectileSpawn, so it does not fire"},
        {R"(, "projectile": "Test/Nowhere", "projectileSpawn": "spawn")",
         "Mole: this ground enemy has a projectile template \"Test/Nowhere\" that does not exist"},
        {R"(, "projectile": "Test/Rock", "projectileSpawn": "spawn")",
         "Mole: this ground enemy has a projectile template \"Test/Rock\" whose copy cannot be fired"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        events.take();
        GroundEnemy& mole = enemy(c.fields, "");
        TestSupport::LogCapture log;
        // Fired while still sunken, where the state alone rules out a shot, so the faulty set-up
        // is not mentioned.
        mole.fireProjectile();
        EXPECT_EQ(log.count("ground enemy"), 0) << "not up yet: nothing to report";
        mole.raise();
        // The rise takes 2 s by default, so the enemy is up before the two attempts that must give
        // one message between them.
        seconds(2.5);
        mole.fireProjectile();
        mole.fireProjectile();
        frame();
        EXPECT_EQ(log.count(c.problem), 1);
        EXPECT_EQ(events.names, (Events{"raiseStart", "raised"}));
        EXPECT_TRUE(shots().empty());
        bool rockLeft = false;
        // Copies already marked as destroyed are left out, so this finds just a rock that would
        // stay in the scene.
        engine.forEachObject([&](SceneObject& o) { rockLeft = rockLeft || (o.name() == "Rock" && !o.isDestroyed()); });
        EXPECT_FALSE(rockLeft) << "a copy that cannot be fired is not left lying about";
        // These problems go to the log and not to the engine's list of errors.
        EXPECT_TRUE(engine.reportedErrors().empty());
    }
}

TEST_F(GroundEnemyTest, TheShotSoundPlaysOnTheEnemysOwnSourceOrTheGlobalOneAndOnlyWhenSet) {
    struct Case {
        const char* more;
        std::vector<std::string> voices;
    };
    // The enemy's own source wins over the global one, and an effector without a clip plays
    // nothing even though a shot is fired.
    const std::vector<Case> cases{
        {R"(, {"type": "AudioSource"}, {"type": "GroundEnemyEffector", "firedSound": {"clip": "throw"}})",
         {"Mole:throw"}},
        {R"(, {"type": "GroundEnemyEffector", "firedSound": {"clip": "throw"}})", {"Global:throw"}},
        {R"(, {"type": "GroundEnemyEffector"})", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        auto& backend = static_cast<NullAudioBackend&>(audio().backend());
        // Forgets voices of the previous case, which would otherwise be counted in this one.
        backend.clear();
        GroundEnemy& mole = enemy(Armed, "", c.more);
        mole.raise();
        seconds(2.5);
        mole.fireProjectile();
        EXPECT_EQ(startedVoices(), c.voices);
    }
}

} // namespace
