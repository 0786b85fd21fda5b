/*
 * Tests locks whose rules ask the progress store whether the player holds a key, ammunition or
 * coins. A test fills the store, then calls unlock() on a rule or lets a body touch the locked
 * piece. It judges the result by the rule's success and failure events, the door's state and what
 * is left in the store. Doors come either from the small level, by name, or from lockedDoor(),
 * which builds them in code far away from it. The store outlives a loop's single case, so cases
 * that share it must put it into a known state first.
 */
#include "elements/CharacterLevelFixture.h"
#include "elements/DoorFixture.h"
#include "support/Boxes.h"

#include "elements/CollectableUnlockable.h"
#include "elements/ICannon.h"
#include "elements/Key.h"
#include "elements/LevelCollectableUnlockable.h"
#include "elements/LevelEquippableUnlockable.h"
#include "elements/LockedCannon.h"
#include "elements/LockedDoor.h"
#include "elements/UnlockableCollisionInteractor.h"
#include "elements/UnlockableEffector.h"
#include "flow/GameStoreAssets.h"
#include "platform/physics/RigidBody.h"

#include <functional>
#include <string>
#include <vector>

using namespace Platform;
using Tessaro::DoorStates;
using Tessaro::GameStoreAssets;
using Tessaro::Game::ItemUnlockable;
using Tessaro::Game::LevelCollectableUnlockable;
using Tessaro::Game::LevelEquippableUnlockable;
using Tessaro::Game::LockedDoor;
using Tessaro::Game::TwoSidedRotationDoor;

namespace {

// A rule about plain coins: three of them open it.
class CoinUnlockable : public Tessaro::Game::CollectableUnlockable {
public:
    // The rule counts the balance under this id. How many coins it needs is set per door through
    // unlockBalance.
    std::string ItemID() override { return GameStoreAssets::COIN_CURRENCY_ID; }
};

// Stands in for a cannon: counts its shots.
class StandInCannon : public Tessaro::LevelElement, public Tessaro::ICannon {
public:
    int shots = 0;
    SceneEvent<> shot;
    SceneEvent<>& OnShoot() override { return shot; }
    glm::vec3 Direction() override { return {0, 0, 1}; }
    // The count rises before the event goes out, so a listener that reads shots sees the current
    // shot included.
    void shoot() override {
        ++shots;
        shot.invoke();
    }
};

// The character spawns at the origin; two blue keys lie ahead of it and the blue door stands four
// ahead; two to the right stands the red door. A wall closes both ways seven ahead.
constexpr const char* Level = R"({"format": 2, "objects": [
    {"id": "spawn", "position": [0, 0.5, 0],
     "components": [{"type": "PlayerSpawner", "spawnOnStart": true, "characterTemplates": ["Characters/Pelko"]}]},
    {"id": "key1", "template": "Pieces/BlueKey", "position": [0, 0.5, 1]},
    {"id": "key2", "template": "Pieces/BlueKey", "position": [0, 0.5, 2]},
    {"id": "blueDoor", "template": "Pieces/BlueLockedDoor", "position": [0, 0, 4]},
    {"id": "redDoor", "template": "Pieces/RedLockedDoor", "position": [2, 0, 4]}],
  "grids": [{"id": "floor", "origin": [-1, -0.5, -1], "palette": {"#": "Blocks/Floor"},
             "layers": [["#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####", "#####"]]},
            {"id": "wall", "origin": [-1, 0.5, 7], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWW"]]}]})";

// The level above is loaded by the base fixture. Tests that build their own doors still have it
// around them, which is why those doors stand well outside its grids.
class LockTest : public TestSupport::CharacterLevelTest {
protected:
    LockTest() : CharacterLevelTest(Level) {}

    Store::ProgressStore& store() { return saves.progress(); }
    const std::string& blueKey = GameStoreAssets::BLUE_KEY_LEVEL_EQUIPPABLE_ID;
    const std::string& redKey = GameStoreAssets::RED_KEY_LEVEL_EQUIPPABLE_ID;
    const std::string& ammunition = GameStoreAssets::CANNON_AMMUNITION_ID;
    const std::string& coins = GameStoreAssets::COIN_CURRENCY_ID;

    // A locked door made in code, far from the level, with its rule; attempts counted.
    struct Locked {
        // Both references point at components owned by the scene, so a Locked is usable only while
        // its door object exists.
        TwoSidedRotationDoor& door;
        ItemUnlockable& rule;
        int succeeded = 0;
        int failed = 0;
    };
    // Held by pointer because the listeners keep a reference to their Locked: the vector may move
    // its elements as it grows, but each Locked stays where it is. The size also picks the next
    // door's place.
    std::vector<std::unique_ptr<Locked>> made;
    template <class Rule>
    Locked& lockedDoor(std::function<void(Rule&)> set = {}) {
        // Builds a closed door with the given Rule and hands back its counters. The optional set
        // function changes the rule's fields before the object is activated, so the rule starts
        // with them.
        SceneObject& root = object("locked door");
        // Doors stand three apart so that they do not meet when they swing: the first at x 20, the
        // second at 23, the third at 26.
        root.transform().setPosition({20.0f + 3.0f * static_cast<float>(made.size()), 0, 20});
        // LockedDoor needs an IUnlockable beside it and the rule needs an ILocked, so whichever is
        // added first lacks its partner for a moment. Staying inactive until both are there avoids
        // a missing component error.
        root.setActive(false);
        TwoSidedRotationDoor& door = TestSupport::addRotationDoor(root, DoorStates::CLOSED);
        root.addComponent<LockedDoor>();
        Rule& rule = root.addComponent<Rule>();
        if (set) {
            set(rule);
        }
        root.setActive(true);
        made.push_back(std::make_unique<Locked>(Locked{door, rule}));
        Locked& locked = *made.back();
        // Adding the connection to the fixture's collection keeps the listener attached after this
        // method returns.
        connections += rule.OnTrySucceeded().addListener([&locked] { ++locked.succeeded; });
        connections += rule.OnTryFailed().addListener([&locked] { ++locked.failed; });
        // One frame passes so that the new components have started before the caller tries the
        // lock.
        frame();
        return locked;
    }
    TwoSidedRotationDoor& shippedDoor(const std::string& name) { return piece<TwoSidedRotationDoor>(name); }
    // Finds a descendant of the door by name, depth first. The first match wins, the door's own
    // object is not considered, and a missing part throws, so callers never get a null to check.
    SceneObject& part(TwoSidedRotationDoor& door, const std::string& name) {
        SceneObject* found = nullptr;
        // A std::function rather than a plain lambda, because the walk has to call itself by name
        // for each child.
        std::function<void(SceneObject&)> walk = [&](SceneObject& at) {
            for (const auto& child : at.children()) {
                if (!found && child->name() == name) {
                    found = child.get();
                }
                walk(*child);
            }
        };
        walk(door.sceneObject());
        if (!found) {
            throw std::runtime_error("no part " + name);
        }
        return *found;
    }
};

// Runs each kind of rule with and without the needed item through the same steps: ask, unlock,
// count the events, wait for the door, then read what was spent. Collectables go down by what the
// door costs, while keys stay equipped.
TEST_F(LockTest, EachRuleOpensWhenThePlayerHoldsWhatItAsksForAndSpendsWhatItShould) {
    enum class Rule { Ammunition, BlueKey, ThreeCoins, UnknownKey };
    struct Case {
        const char* name;
        Rule rule;
        bool holds;
        bool opens;
        // Ammunition goes from 2 to 1, as one door costs one. Coins go from 5 to 2 at a price of
        // 3, and a player with 2 coins keeps both because a failed try costs nothing.
        int balanceAfter; // of the item the rule counts (keys: 1 while equipped)
    };
    const std::vector<Case> cases{
        {"level collectable, held", Rule::Ammunition, true, true, 1},
        {"level collectable, none", Rule::Ammunition, false, false, 0},
        {"level equippable, equipped", Rule::BlueKey, true, true, 1},
        {"level equippable, not equipped", Rule::BlueKey, false, false, 0},
        {"plain item, enough", Rule::ThreeCoins, true, true, 2},
        {"plain item, too few", Rule::ThreeCoins, false, false, 2},
        {"unknown key type, every key equipped", Rule::UnknownKey, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store of what earlier cases left. The first case ends with one ammunition,
        // which would otherwise open the door in the second, where the player is meant to have
        // none.
        store().take(ammunition, store().balance(ammunition));
        store().take(coins, store().balance(coins));
        store().unequip(blueKey);
        store().unequip(redKey);
        Locked* locked = nullptr;
        switch (c.rule) {
        case Rule::Ammunition:
            store().give(ammunition, c.holds ? 2 : 0);
            // The rule is left at its defaults here, and the expected balances show that it then
            // asks for a single unit.
            locked = &lockedDoor<LevelCollectableUnlockable>();
            break;
        case Rule::BlueKey:
            if (c.holds) {
                store().equip(blueKey);
            }
            locked = &lockedDoor<LevelEquippableUnlockable>();
            break;
        case Rule::ThreeCoins:
            store().give(coins, c.holds ? 5 : 2);
            // The price is set before activation; holding 5 meets it and holding 2 falls one
            // short.
            locked = &lockedDoor<CoinUnlockable>([](CoinUnlockable& r) { r.unlockBalance = 3; });
            break;
        case Rule::UnknownKey:
            // Both keys are equipped so that a refusal can come only from the type matching
            // neither, not from a key the player lacks.
            store().equip(blueKey);
            store().equip(redKey);
            locked = &lockedDoor<LevelEquippableUnlockable>(
                [](LevelEquippableUnlockable& r) { r.type = static_cast<Tessaro::Game::LevelEquippableTypes>(7); });
            break;
        }
        // Asking must not spend anything. If it took one ammunition itself, the unlock below would
        // leave 0 instead of the expected 1.
        EXPECT_EQ(locked->rule.IsUnlockable(), c.opens);
        locked->rule.unlock();
        EXPECT_EQ(locked->succeeded, c.opens ? 1 : 0);
        EXPECT_EQ(locked->failed, c.opens ? 0 : 1);
        // The events have already come by now, but the door needs these frames to finish its swing
        // before its state can be compared with OPEN.
        frames(40);
        EXPECT_EQ(locked->door.State(), c.opens ? DoorStates::OPEN : DoorStates::CLOSED);
        switch (c.rule) {
        case Rule::Ammunition:
            EXPECT_EQ(store().balance(ammunition), c.balanceAfter);
            break;
        case Rule::ThreeCoins:
            EXPECT_EQ(store().balance(coins), c.balanceAfter);
            break;
        default:
            EXPECT_EQ(store().isEquipped(blueKey), c.balanceAfter == 1) << "a key opens without being used up";
        }
    }
}

// An attempt counts in any state but open. While the door is open unlock() does nothing, and while
// it is closing the attempt succeeds at once, although the door first finishes shutting and only
// then swings open again.
TEST_F(LockTest, ALockedDoorIsLockedWhileShutOrShutting) {
    store().equip(blueKey);
    Locked& locked = lockedDoor<LevelEquippableUnlockable>();
    locked.rule.unlock();
    frames(40);
    ASSERT_EQ(locked.door.State(), DoorStates::OPEN);
    locked.rule.unlock();
    EXPECT_EQ(locked.succeeded, 1) << "an open door ignores attempts";

    locked.door.close();
    // A single frame is enough for the door to start closing and too short for it to finish, which
    // catches it in the middle.
    frame();
    ASSERT_EQ(locked.door.State(), DoorStates::CLOSING);
    locked.rule.unlock();
    EXPECT_EQ(locked.succeeded, 2) << "a shutting door is locked again";
    // Twice the wait used for one swing, since the door has to complete its closing and then a
    // whole opening.
    frames(80);
    EXPECT_EQ(locked.door.State(), DoorStates::OPEN) << "it shut and opened again at once";
}

// Two doors with the same red key rule are tried one after the other. With unequipOnSucceeded the
// first success takes the key away, so the second door finds none and fails; without it both open.
TEST_F(LockTest, AKeyUsedUpOnSuccessOpensOneDoorOnlyAndAKeptKeyOpensEvery) {
    for (const bool unequipOnSucceeded : {true, false}) {
        SCOPED_TRACE(unequipOnSucceeded ? "used up" : "kept");
        // Equipped anew in each round, because the first round uses the key up.
        store().equip(redKey);
        const auto red = [&](LevelEquippableUnlockable& r) {
            // The type has to be set here, as a rule left at its defaults asks for the blue key.
            r.type = Tessaro::Game::LevelEquippableTypes::RED_KEY;
            r.unequipOnSucceeded = unequipOnSucceeded;
        };
        Locked& first = lockedDoor<LevelEquippableUnlockable>(red);
        Locked& second = lockedDoor<LevelEquippableUnlockable>(red);
        first.rule.unlock();
        second.rule.unlock();
        EXPECT_EQ(first.succeeded, 1);
        EXPECT_EQ(second.succeeded, unequipOnSucceeded ? 0 : 1);
        EXPECT_EQ(second.failed, unequipOnSucceeded ? 1 : 0);
        EXPECT_EQ(store().isEquipped(redKey), !unequipOnSucceeded);
    }
}

// Three ammunition against four touches gives three shots and one failed try. It also shows that
// several colliders of one body meeting the cannon together spend one ammunition, not one each.
TEST_F(LockTest, ALockedCannonFiresOncePerTouchWhileTheAmmunitionLasts) {
    SceneObject& root = object("cannon");
    root.transform().setPosition({20, 0.5f, 20});
    // Kept inactive while the cannon, its lock, the rule and the collision interactor are added,
    // since these look for one another on the same object.
    root.setActive(false);
    root.addComponent<Collider>();
    auto& cannon = root.addComponent<StandInCannon>();
    root.addComponent<Tessaro::Game::LockedCannon>();
    auto& rule = root.addComponent<LevelCollectableUnlockable>();
    root.addComponent<Tessaro::Game::UnlockableCollisionInteractor>();
    root.setActive(true);
    int failed = 0;
    connections += rule.OnTryFailed().addListener([&] { ++failed; });
    store().give(ammunition, 3);

    // A toucher with legs and head, as the character has, bumping it four times.
    RigidBody& toucher = TestSupport::bodyBox(engine, "toucher", {20, 0.5f, 18}, {.size = glm::vec3(0.2f)},
                                              {.gravity = false, .kinematic = true});
    // The lower limb covers half a unit below the body's centre and the upper one half a unit
    // above it, so both reach the cannon in the same step.
    for (float y : {-0.25f, 0.25f}) {
        SceneObject& limb = toucher.sceneObject().createChild("limb");
        limb.transform().setLocalPosition({0, y, 0});
        limb.addComponent<Collider>().setSize({0.8f, 0.5f, 0.8f});
    }
    // Each round moves in and then well back out. The retreat ends the contact, which makes the
    // next approach a new touch and thus a new attempt.
    for (int touch = 0; touch < 4; ++touch) {
        toucher.setPosition({20, 0.5f, 19.1f}); // overlapping the cannon's near face
        frames(3, 0.02f);
        toucher.setPosition({20, 0.5f, 17});
        frames(3, 0.02f);
    }
    EXPECT_EQ(cannon.shots, 3) << "legs and head touching together are one attempt";
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(store().balance(ammunition), 0);
}

// The first half pushes a box, not the character, into the blue door: the key in the store
// decides, whatever does the touching. The second half leaves out one partner at a time and
// expects a single error naming the missing facet and the component that asked for it.
TEST_F(LockTest, AnyTouchIsAnAttemptAndAFacetMissingFailsBeforeTheFirstFrame) {
    store().equip(blueKey);
    TwoSidedRotationDoor& blue = shippedDoor("Blue Locked Door");
    // A bare box pushed into the door.
    RigidBody& box =
        TestSupport::bodyBox(engine, "box", {0, 0.5f, 2.8f}, {.size = glm::vec3(0.9f)}, {.gravity = false});
    // The box front starts at z 2.8 + 0.45 = 3.25. In 30 steps of 0.02 s at speed 2 it could
    // travel 1.2, enough to reach the door at 4.
    box.setVelocity({0, 0, 2});
    frames(30, 0.02f);
    // Only checks that the door has left CLOSED, as it may still be on its way open after this
    // short time.
    EXPECT_NE(blue.State(), DoorStates::CLOSED);

    struct Case {
        std::function<void(SceneObject&)> build;
        std::string error;
    };
    const std::vector<Case> cases{
        {[](SceneObject& o) { o.addComponent<LevelEquippableUnlockable>(); },
         "TwoSidedRotationDoor: Adapter ILocked is required by LevelEquippableUnlockable but is missing"},
        {[](SceneObject& o) { o.addComponent<LockedDoor>(); },
         "TwoSidedRotationDoor: Adapter IUnlockable is required by LockedDoor but is missing"},
        {[](SceneObject& o) { o.addComponent<Tessaro::Game::UnlockableCollisionInteractor>(); },
         "TwoSidedRotationDoor: Adapter IUnlockable is required by UnlockableCollisionInteractor but is missing"},
        {[](SceneObject& o) { o.addComponent<Tessaro::Game::UnlockableEffector>(); },
         "TwoSidedRotationDoor: Adapter IUnlockable is required by UnlockableEffector but is missing"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the count below covers this door alone. Earlier half-built
        // doors stay in the scene, so a count of one also shows that they do not report again.
        engine.clearReportedErrors();
        SceneObject& root = object("half-built door");
        root.setActive(false);
        TestSupport::addRotationDoor(root, DoorStates::CLOSED);
        c.build(root);
        root.setActive(true);
        frame();
        // An assertion, because the next line reads the first entry and must not run on an empty
        // list.
        ASSERT_EQ(engine.reportedErrors().size(), 1u);
        EXPECT_EQ(engine.reportedErrors()[0], "MissingComponentException: " + c.error);
    }
}

// Plays the blue door through as a player would: walk over both keys, bump into the door, wait,
// walk on to the wall. The key must survive the opening and go only when a level starts again.
TEST_F(LockTest, TheKeyIsEquippedOnceItOpensItsDoorAndTheNextLevelStartClearsIt) {
    int equips = 0;
    // Counts blue keys alone. The level holds two of them, yet one event is expected, since
    // collecting the second changes nothing in the store.
    connections += store().goodEquipped.add(
        [&](const Store::EquippableGood& good) { equips += good.identifier() == blueKey ? 1 : 0; });
    TwoSidedRotationDoor& blue = shippedDoor("Blue Locked Door");
    run({0, 0, 1});
    EXPECT_TRUE(store().isEquipped(blueKey));
    EXPECT_EQ(equips, 1) << "the second blue key finds it equipped";
    for (auto* key : engine.findObjectsOfType<Tessaro::Game::Key>(true)) {
        EXPECT_TRUE(key->Collected());
    }
    EXPECT_NE(blue.State(), DoorStates::CLOSED) << "the character bumped into the door holding its key";
    SceneObject& shackle = part(blue, "Shackle");
    frames(40);
    EXPECT_EQ(blue.State(), DoorStates::OPEN);
    EXPECT_GT(shackle.transform().localPosition().y, 0.2f) << "the shackle lifted";
    EXPECT_FALSE(part(blue, "Lock").activeSelf()) << "the padlock shrank away";
    run({0, 0, 1});
    // The wall block is centred at z 7 and reaches 0.5 towards the character, whose own half depth
    // is 0.45, so it stops at 6.05.
    EXPECT_NEAR(player()->transform().position().z, 7.0f - 0.5f - 0.45f, 1e-4f) << "through to the wall";
    EXPECT_TRUE(store().isEquipped(blueKey)) << "kept for other blue doors";

    // Starting a level is what removes the key. The store itself lives on across the load, so
    // without that step the key would open doors in the new level too.
    engine.scenes().loadScene("Level_0_0");
    frames(2);
    EXPECT_FALSE(store().isEquipped(blueKey));
}

// Follows the sign through two overlapping tries. The second try must restart its time, and what
// remains of the first showing must not hide it early.
TEST_F(LockTest, WithoutTheKeyTheDoorStaysShutAndTheNoKeySignShowsItsWholeTimeAfterEachTry) {
    TwoSidedRotationDoor& red = shippedDoor("Red Locked Door");
    auto& rule = *red.sceneObject().getComponent<LevelEquippableUnlockable>();
    // The engine time of each failure. Later waits are measured from these, so they do not depend
    // on how long the walk to the door took.
    std::vector<double> tries;
    connections += rule.OnTryFailed().addListener([&] { tries.push_back(engine.time().time()); });
    SceneObject& sign = part(red, "No Key Message");
    // Read while the sign is still hidden and before any try has animated it, so this is its size
    // at rest.
    const glm::vec3 full = sign.transform().localScale();
    EXPECT_FALSE(sign.activeSelf());
    // Stops on the first frame at or after the given time, so it may overshoot by less than a
    // frame. The checks keep some distance from the moments where the sign changes.
    const auto runUntil = [&](double time) {
        while (engine.time().time() < time) {
            frame();
        }
    };

    placePlayer({2, 0, 0});
    run({0, 0, 1});
    EXPECT_EQ(red.State(), DoorStates::CLOSED);
    ASSERT_EQ(tries.size(), 1u) << "one bump, one try";
    EXPECT_TRUE(sign.activeSelf());

    // The sign grows in 0.3 s, stays 2 s and shrinks in 0.15 s; a second try 1.5 s on starts it over.
    runUntil(tries[0] + 1.5);
    // Called directly instead of bumping again, which puts the second try at a known moment. The
    // failure event comes within the call, so the count can be checked without a frame between.
    rule.unlock();
    ASSERT_EQ(tries.size(), 2u);
    // The first showing alone would be over at 0.3 + 2 + 0.15 = 2.45 s. At 2.6 s the second is
    // about 1.1 s old, past its growing and well before its shrinking, so the sign must be at full
    // size.
    runUntil(tries[0] + 2.6);
    EXPECT_TRUE(sign.activeSelf()) << "the first try's shrinking does not take the second's sign away";
    EXPECT_NEAR(sign.transform().localScale().x, full.x, 1e-4f);
    // Counted from the second try, 2.6 s lies just past its own 2.45 s, so now the sign has to be
    // gone.
    runUntil(tries[1] + 2.6);
    EXPECT_FALSE(sign.activeSelf()) << "hidden at the end, not left as a speck";
    EXPECT_EQ(red.State(), DoorStates::CLOSED);
}

} // namespace
