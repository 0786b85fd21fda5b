/*
 * Plays effects against the game clock and checks when they start, how long they claim to last and
 * what they change. Probe effects note each real play, and effect systems built from them show how
 * delay, priority, chance, sorting and locking decide which members run and when. Further tests
 * drive animator parameters from text and move, scale and rotate transforms along curves. Effects
 * sit on one shared holder object, and a play only sets timed work going, so a test has to run
 * frames before it looks at delayed results.
 */
#include "support/EngineTest.h"

#include "library/tools/CommonTools.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "scripting/effects/AnimatorEffect.h"
#include "scripting/effects/EffectSystem.h"
#include "scripting/effects/EventBasedEffect.h"
#include "scripting/effects/PositionEffect.h"
#include "scripting/effects/RotationEffect.h"
#include "scripting/effects/ScaleEffect.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using namespace Tessaro::Effects;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Records the game time of every play it really makes.
class ProbeEffect : public Effect, public IPositionedEffect {
public:
    // Returned as it stands by getDuration, so a test can pretend any length without the probe
    // doing timed work.
    float duration = 0.0f;
    std::vector<double> playedAt;
    std::vector<glm::vec3> positions;

    // Runs only when play() lets the call through, so the size of playedAt counts accepted plays,
    // not requests.
    void doPlayEffect() override { playedAt.push_back(engine().time().time()); }
    float getDuration() override { return duration; }
    void setEffectPosition(const glm::vec3& position) override { positions.push_back(position); }
};

class EffectTest : public TestSupport::EngineTest {
protected:
    // Carries the effects of a test. It is initialised before the members of derived fixtures,
    // which may therefore add components to it in their own initialisers.
    SceneObject& holder = object("effects");

    ProbeEffect& probe(float duration, bool lockUntilFinished = false) {
        auto& made = holder.addComponent<ProbeEffect>();
        made.duration = duration;
        made.lockUntilFinished = lockUntilFinished;
        return made;
    }
    // Builds a system with one new probe per pair, where first is the priority and second the
    // delay in seconds. The probes are appended to members in the same order, so members[i]
    // belongs to entry i as long as the vector came in empty and the system has not sorted its
    // list.
    EffectSystem& system(const std::vector<std::pair<float, float>>& priorityAndDelay,
                         std::vector<ProbeEffect*>& members, const std::vector<float>& durations = {}) {
        auto& made = holder.addComponent<EffectSystem>();
        for (std::size_t i = 0; i < priorityAndDelay.size(); ++i) {
            // The durations may be fewer than the entries; those left over get 0, which suits
            // tests that look only at order or delay.
            members.push_back(&probe(i < durations.size() ? durations[i] : 0.0f));
            EffectSystem::EffectInformation entry;
            entry.priority = priorityAndDelay[i].first;
            entry.delay = priorityAndDelay[i].second;
            entry.effect = members.back();
            made.effects.push_back(entry);
        }
        return made;
    }
    // Runs 0.05 s frames until the game clock reaches the time.
    void runUntil(double seconds) {
        // The time is absolute, not counted from the call. The small tolerance keeps rounding from
        // adding a frame: if twenty steps of 0.05 summed to just below 1.0, the loop would
        // otherwise go on to 1.05.
        while (engine.time().time() < seconds - 1e-6) {
            frame(0.05f);
        }
    }
};

// The play at 0 s locks the probe for 2 s, so the calls at 0.5 s and 1.0 s are dropped, not
// queued. Only after the lock has run out does another call count, giving two plays from four
// calls.
TEST_F(EffectTest, LockingIgnoresPlaysUntilTheDurationHasPassed) {
    ProbeEffect& locking = probe(2.0f, true);
    locking.play();
    runUntil(0.5);
    locking.play();
    runUntil(1.0);
    locking.play();
    EXPECT_EQ(locking.playedAt.size(), 1u);
    EXPECT_TRUE(locking.locked);
    // Goes two frames beyond the 2 s lock, so the release does not have to fall on an exact frame.
    runUntil(2.1);
    EXPECT_FALSE(locking.locked);
    locking.play();
    EXPECT_EQ(locking.playedAt.size(), 2u);
}

// No frame runs between the calls, so a lock of even one frame would swallow the second play of
// the instant probe. The other probe claims 5 s, yet without the flag its duration has no effect
// on later plays.
TEST_F(EffectTest, LockingWithoutDurationNeverStaysLockedAndWithoutFlagNeverLocks) {
    ProbeEffect& instant = probe(0.0f, true);
    ProbeEffect& free = probe(5.0f, false);
    for (int i = 0; i < 3; ++i) {
        instant.play();
        free.play();
    }
    EXPECT_EQ(instant.playedAt.size(), 3u);
    EXPECT_FALSE(instant.locked);
    EXPECT_EQ(free.playedAt.size(), 3u);
}

TEST_F(EffectTest, PlayAfterPreviousFinishedCountsEachStartFromTheCall) {
    std::vector<ProbeEffect*> members;
    EffectSystem& sequence = system({{0, 0.0f}, {0, 0.5f}, {0, 0.0f}}, members, {1, 2, 3});
    sequence.playAfterPreviousFinished = true;
    // The durations and the delay add up: 1 + 2 + 3 + 0.5 = 6.5.
    EXPECT_FLOAT_EQ(sequence.getDuration(), 6.5f);
    sequence.play();
    runUntil(4.0);
    // Each start is the duration plus the delay of the member before, counted from the call to
    // play and not summed along the list: 1 + 0 = 1.0 for the second and 2 + 0.5 = 2.5 for the
    // third.
    const std::vector<double> expected = {0.0, 1.0, 2.5};
    std::vector<double> started;
    for (ProbeEffect* member : members) {
        // Stops the test on a wrong count, because front() on an empty vector is undefined.
        ASSERT_EQ(member->playedAt.size(), 1u);
        started.push_back(member->playedAt.front());
    }
    // A start can come up to one 0.05 s frame late, and the extra 0.001 covers rounding.
    EXPECT_THAT(started, Pointwise(::testing::DoubleNear(0.051), expected));
}

TEST_F(EffectTest, WithoutSequencingEachMemberWaitsItsOwnDelay) {
    std::vector<ProbeEffect*> members;
    EffectSystem& together = system({{0, 0.0f}, {0, 0.5f}, {0, 2.0f}}, members, {3, 1, 0.5f});
    EXPECT_FLOAT_EQ(together.getDuration(), 3.0f); // max(3 + 0, 1 + 0.5, 0.5 + 2)
    together.play();
    EXPECT_EQ(members[0]->playedAt.size(), 1u); // no delay: before play returns
    EXPECT_TRUE(members[1]->playedAt.empty());
    runUntil(2.5);
    // at(0) throws if the member never played, which fails the test instead of reading past the
    // end.
    EXPECT_NEAR(members[1]->playedAt.at(0), 0.5, 0.051);
    EXPECT_NEAR(members[2]->playedAt.at(0), 2.0, 0.051);
}

TEST_F(EffectTest, HighestPriorityPlaysTheEarliestOfEqualsAfterItsDelay) {
    std::vector<ProbeEffect*> members;
    // Members 1 and 2 tie at priority 3. The first of them wins although it has to wait 0.5 s and
    // the second could start at once, so the delay has no say in the choice.
    EffectSystem& chooser = system({{1, 0.0f}, {3, 0.5f}, {3, 0.0f}}, members);
    chooser.playOnlyHighestPriority = true;
    chooser.playRandomEffect = true; // priority wins over chance
    chooser.play();
    EXPECT_TRUE(members[1]->playedAt.empty());
    // Runs well past the 0.5 s delay, so a wrongly chosen member would have had time to show up
    // too.
    runUntil(1.0);
    EXPECT_TRUE(members[0]->playedAt.empty());
    EXPECT_NEAR(members[1]->playedAt.at(0), 0.5, 0.051);
    EXPECT_TRUE(members[2]->playedAt.empty());
}

TEST_F(EffectTest, RandomSelectionPlaysExactlyOneMember) {
    // A fixed seed makes the draws repeatable, so the lower bound below cannot fail by chance from
    // run to run.
    Varnel::Tools::CommonTools::reseed(11);
    std::vector<ProbeEffect*> members;
    // With no delays every chosen member plays inside play(), so the 300 rounds need no frames.
    EffectSystem& chooser = system({{0, 0.0f}, {0, 0.0f}, {0, 0.0f}}, members);
    chooser.playRandomEffect = true;
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 300; ++i) {
        chooser.play();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        counts[i] = static_cast<int>(members[i]->playedAt.size());
        // An even spread would give about 100 each, so 60 leaves wide room while still catching a
        // member that is hardly ever drawn.
        EXPECT_GT(counts[i], 60) << i; // every member has its chance
    }
    EXPECT_EQ(counts[0] + counts[1] + counts[2], 300);
}

// Priorities 2, 1, 3 become 1, 2, 3 when both flags are set, so ascending takes precedence. The
// sort happens during play and reorders the system's own list, which is why getEffects shows it
// afterwards.
TEST_F(EffectTest, SortingIsAscendingWhenBothFlagsAreSetAndPersists) {
    std::vector<ProbeEffect*> members;
    EffectSystem& sorted = system({{2, 0.0f}, {1, 0.0f}, {3, 0.0f}}, members);
    sorted.ascending = true;
    sorted.descending = true;
    sorted.play();
    std::vector<float> order;
    for (const auto& entry : sorted.getEffects()) {
        order.push_back(entry.Priority());
    }
    EXPECT_THAT(order, ElementsAre(1, 2, 3));

    sorted.ascending = false;
    sorted.play();
    // With only descending left, the next play sorts again and puts priority 3 first, which is the
    // third probe made.
    EXPECT_EQ(sorted.getEffects().front().Effect(), members[2]);
}

TEST_F(EffectTest, EmptySystemPlaysNothingAndTakesNoTime) {
    auto& empty = holder.addComponent<EffectSystem>();
    // Takes the two selection modes in turn, since each has to pick one member and must cope with
    // having none to pick.
    for (bool highest : {false, true}) {
        empty.playOnlyHighestPriority = highest;
        empty.playRandomEffect = !highest;
        EXPECT_NO_THROW(empty.play());
    }
    empty.playAfterPreviousFinished = true;
    EXPECT_EQ(empty.getDuration(), 0.0f);
}

TEST_F(EffectTest, LockedMemberIgnoresTheSystemAndPositionsReachPositionedMembers) {
    std::vector<ProbeEffect*> members;
    EffectSystem& both = system({{0, 0.0f}, {0, 0.0f}}, members, {5, 5});
    members[0]->lockUntilFinished = true;
    // Both calls fall at the same game time. The first locks member 0 for its 5 s, so the second
    // reaches member 1 only, and the lock of one member does not hold up the other.
    both.play();
    both.play();
    EXPECT_EQ(members[0]->playedAt.size(), 1u);
    EXPECT_EQ(members[1]->playedAt.size(), 2u);

    both.setEffectPosition({1, 2, 3});
    EXPECT_THAT(members[1]->positions, ElementsAre(glm::vec3(1, 2, 3)));
    // The position also arrives at the member that is still locked, so locking holds back plays
    // but not positions.
    EXPECT_EQ(members[0]->positions.size(), 1u);
}

TEST_F(EffectTest, EventBasedEffectRaisesItsEvent) {
    auto& raising = holder.addComponent<EventBasedEffect>();
    int raised = 0;
    // The listener has to be in place before play, as the event is raised during that call.
    connections += Platform::createdOnFirstUse(raising.effectTriggeringEvent).addListener([&] { ++raised; });
    raising.play();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raising.getDuration(), 0.0f);
}

// Adds an animator with one parameter of each kind, so a test can name a parameter and check the
// value an effect wrote to it.
class AnimatorEffectTest : public EffectTest {
protected:
    // Can use holder here because the base fixture is fully built before this member.
    Animator& animator = holder.addComponent<Animator>();
    AnimatorEffectTest() {
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"speed", AnimatorControllerParameterType::Float},
                                  {"lives", AnimatorControllerParameterType::Int},
                                  {"open", AnimatorControllerParameterType::Bool},
                                  {"jump", AnimatorControllerParameterType::Trigger}};
        animator.setController(controller);
    }
    // Each call adds another component to the holder, all aimed at the same animator, so values
    // set by earlier effects remain for later checks. The value stays text until the effect is
    // played.
    AnimatorEffect& effect(AnimatorControllerParameterType type, const std::string& name, const std::string& value) {
        auto& made = holder.addComponent<AnimatorEffect>();
        made.animator = &animator;
        made.parameterType = type;
        made.parameterName = name;
        made.value = value;
        return made;
    }
};

TEST_F(AnimatorEffectTest, SetsEachParameterKindFromText) {
    effect(AnimatorControllerParameterType::Float, "speed", "2.5").play();
    effect(AnimatorControllerParameterType::Int, "lives", "-3").play();
    // Mixed case shows that the text for a truth value is compared without regard to case.
    effect(AnimatorControllerParameterType::Bool, "open", "tRuE").play();
    effect(AnimatorControllerParameterType::Trigger, "jump", "True").play();
    EXPECT_EQ(animator.getFloat("speed"), 2.5f);
    EXPECT_EQ(animator.getInteger("lives"), -3);
    EXPECT_TRUE(animator.getBool("open"));
    EXPECT_TRUE(animator.isTriggerSet("jump"));

    // For a trigger, True sets it and False clears it, so this undoes the trigger set above.
    effect(AnimatorControllerParameterType::Trigger, "jump", "False").play();
    EXPECT_FALSE(animator.isTriggerSet("jump"));
    // An unknown kind changes nothing.
    EXPECT_NO_THROW(effect(static_cast<AnimatorControllerParameterType>(2), "speed", "7").play());
    EXPECT_EQ(animator.getFloat("speed"), 2.5f);
}

// The whole text has to fit the kind: 1.5x has a valid number in front but is refused, and 2.5 is
// refused for an integer instead of being cut to 2.
TEST_F(AnimatorEffectTest, UnparsableValueFailsAndSetsNothing) {
    struct Case {
        AnimatorControllerParameterType type;
        std::string name;
        std::string value;
    };
    const std::vector<Case> cases = {{AnimatorControllerParameterType::Float, "speed", "fast"},
                                     {AnimatorControllerParameterType::Float, "speed", "1.5x"},
                                     {AnimatorControllerParameterType::Int, "lives", "2.5"},
                                     {AnimatorControllerParameterType::Bool, "open", "yes"},
                                     {AnimatorControllerParameterType::Trigger, "jump", ""}};
    for (const Case& c : cases) {
        EXPECT_THROW(effect(c.type, c.name, c.value).play(), FormatException) << c.value;
    }
    // These are the starting values, so a partly read 1.5 or 2 would show up here.
    EXPECT_EQ(animator.getFloat("speed"), 0.0f);
    EXPECT_EQ(animator.getInteger("lives"), 0);
    EXPECT_FALSE(animator.getBool("open"));
}

// Plays three value effects at once on a child whose parent stands at x = 10. Axes that are not
// switched on must keep their values, and the local flag decides whether a value is meant relative
// to the parent or to the world.
TEST_F(EffectTest, ValueEffectsFollowTheCurveOnTheirAxesOnly) {
    SceneObject& parent = object("parent");
    parent.transform().setPosition({10, 0, 0});
    SceneObject& moved = parent.createChild("moved");
    moved.transform().setLocalPosition({1, 2, 3});

    auto& position = holder.addComponent<PositionEffect>();
    position.target = &moved.transform();
    position.y = true;
    // The curve rises from 0 at 0 s to 5 at 1 s; the time of its last key is the duration checked
    // below.
    position.animationCurve = Curve::linear(0, 0, 1, 5);
    auto& scale = holder.addComponent<ScaleEffect>();
    scale.target = &moved.transform();
    // Only x is switched off, and y and z still follow the curve, so these two are on by default
    // for scale.
    scale.x = false;
    scale.animationCurve = Curve::linear(0, 1, 0.5f, 2);
    auto& rotation = holder.addComponent<RotationEffect>();
    rotation.target = &moved.transform();
    rotation.y = true;
    rotation.animationCurve = Curve::linear(0, 0, 0.5f, 90);

    EXPECT_FLOAT_EQ(position.getDuration(), 1.0f);
    EXPECT_TRUE(position.local);
    EXPECT_FALSE(rotation.local);
    position.play();
    scale.play();
    rotation.play();
    // Lies beyond the longest curve, so all three effects have reached their last key and the end
    // values can be compared exactly.
    runUntil(1.1);
    EXPECT_EQ(moved.transform().localPosition(), glm::vec3(1, 5, 3));
    EXPECT_EQ(moved.transform().localScale(), glm::vec3(1, 2, 2));
    EXPECT_NEAR(moved.transform().eulerAngles().y, 90.0f, 1e-3f);

    position.local = false; // world space: x stays 11 in the world
    // Played at about 1.1 s and 0.2 s long, this ends near 1.3 s, before the check at 1.5 s. The
    // parent's x of 10 plus the local 1 gives the unchanged world x of 11.
    position.animationCurve = Curve::linear(0, 0, 0.2f, -1);
    position.play();
    runUntil(1.5);
    EXPECT_THAT(std::vector<float>({moved.transform().position().x, moved.transform().position().y}),
                Pointwise(FloatNear(1e-5f), std::vector<float>({11.0f, -1.0f})));
}

// A new effect has a curve with no keys, so there is no last key to take a time from and the
// answer has to be 0.
TEST_F(EffectTest, CurveWithoutKeysTakesNoTime) {
    auto& position = holder.addComponent<PositionEffect>();
    EXPECT_EQ(position.getDuration(), 0.0f);
}

} // namespace
