/*
 * Chests are opened directly or by a moving body, and the loot that appears as root objects named
 * "Gem" is counted and timed. Opening plays an effect, waits for its duration and then drops the
 * pieces one by one at the receiver, a second apart. Most tests call instantiateLoot themselves to
 * leave the effect out, and they move the receiver, seed the random numbers or destroy the chest
 * around the drops. Time passes in frames of 0.01 s, which sets the tolerances.
 */
#include "elements/ChestInteractor.h"
#include "library/tools/CommonTools.h"
#include "platform/physics/RigidBody.h"
#include "support/Boxes.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Platform;
using Tessaro::Game::Chest;

namespace {

class CountedEffect : public Tessaro::Effects::Effect {
public:
    float duration = 0.5f;
    int played = 0;
    void doPlayEffect() override { ++played; }
    // The chest waits this long between opening and the first drop, so 0.5 here is the first drop
    // time the tests expect.
    float getDuration() override { return duration; }
};

// May open chests; walks at 2 units per second along +X without gravity.
class Opener : public Tessaro::LevelElement, public Tessaro::IChestOpener {
public:
    bool onInteractionStart(Tessaro::ILevelElement&) override { return true; }
    void onInteractionEnd(Tessaro::ILevelElement&) override {}
};

class ChestTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        writeTemplate("Loot/Gem", R"({"format": 2, "root": {"id": "gem", "name": "Gem"}})");
    }
    Chest& chest(std::vector<Chest::ChestItem> items, bool withEffect = true) {
        SceneObject& made = object("chest");
        // The object stays inactive while it is put together, so its components start with the
        // items, the effect and the interactor already in place.
        made.setActive(false);
        made.addComponent<Collider>();
        auto& piece = made.addComponent<Chest>();
        piece.getChestItems() = std::move(items);
        if (withEffect) {
            piece.chestOpenEffect = made.addComponent<CountedEffect>();
        }
        made.addComponent<Tessaro::Game::ChestInteractor>();
        made.setActive(true);
        return piece;
    }
    std::vector<SceneObject*> gems() {
        std::vector<SceneObject*> found;
        for (const auto& root : scene().roots()) {
            if (root->name() == "Gem") {
                found.push_back(root.get());
            }
        }
        return found;
    }
    // Game time of each drop, from the frame it appeared in (0.01 s frames).
    std::vector<float> dropTimes(float seconds) {
        std::vector<float> times;
        // Pieces that are already there are not reported. Several appearing in one frame would
        // each get that frame's time.
        std::size_t seen = gems().size();
        for (int i = 1; i <= static_cast<int>(seconds * 100.0f); ++i) {
            frame(0.01f);
            for (std::size_t now = gems().size(); seen < now; ++seen) {
                times.push_back(static_cast<float>(i) / 100.0f);
            }
        }
        return times;
    }
};

TEST_F(ChestTest, LootDropsOnePiecePerSecondAfterTheOpeningEffect) {
    // A chance of 1 wins every draw, so the two entries give 2 + 3 = 5 pieces, and the one-second
    // spacing runs on from the first entry into the second.
    Chest& piece = chest({{1.0f, 2, "Loot/Gem"}, {1.0f, 3, "Loot/Gem"}});
    SceneObject& receiver = object("receiver");
    frame(0.01f);
    piece.open(receiver.transform());
    piece.open(receiver.transform()); // already open: nothing more
    EXPECT_TRUE(piece.Open());
    const std::vector<float> times = dropTimes(5.0f);
    ASSERT_EQ(times.size(), 5u);
    // The effect lasts 0.5 s, then one drop a second; each wait ends within a frame of its time.
    EXPECT_NEAR(times[0], 0.5f, 0.021f);
    // Each drop is measured from the first one, not from its neighbour, so small delays must not
    // add up: the fifth still has to come 4 s after the first, give or take about a frame.
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_NEAR(times[i] - times[0], static_cast<float>(i), 0.011f) << i;
    }
}

TEST_F(ChestTest, EachDropLandsWhereTheReceiverIsThen) {
    Chest& piece = chest({{1.0f, 2, "Loot/Gem"}}, false);
    SceneObject& receiver = object("receiver");
    receiver.transform().setPosition({1, 0, 0});
    frame(0.01f);
    piece.instantiateLoot(receiver.transform());
    ASSERT_EQ(gems().size(), 1u); // a zero delay drops at once
    // Moved between the two drops: the second piece must use the receiver's position at its own
    // drop, not the one from the call.
    receiver.transform().setPosition({3, 0, 2});
    dropTimes(1.1f);
    ASSERT_EQ(gems().size(), 2u);
    EXPECT_EQ(gems()[0]->transform().position(), glm::vec3(1, 0, 0));
    EXPECT_EQ(gems()[1]->transform().position(), glm::vec3(3, 0, 2));
}

TEST_F(ChestTest, AnEntryDropsWhenItsChanceIsAtLeastTheDraw) {
    constexpr std::uint32_t seed = 1234;
    // A second generator with the same seed foretells the two draws the chest will make, one for
    // each entry.
    Varnel::Tools::Random draws(seed);
    const float first = draws.nextFloat();
    const float second = draws.nextFloat();
    // The first entry loses its draw by the smallest margin, so it adds no delay; the second wins
    // with exactly its draw and drops at once.
    Chest& piece = chest({{std::nextafter(first, 0.0f), 4, "Loot/Gem"}, {second, 1, "Loot/Gem"}}, false);
    SceneObject& receiver = object("receiver");
    frame(0.01f);
    // Seeded after the frame and right before the loot is drawn, so that nothing in between uses
    // up a number and shifts the draws.
    Varnel::Tools::CommonTools::random().seed(seed);
    piece.instantiateLoot(receiver.transform());
    EXPECT_EQ(gems().size(), 1u);
    // Had the first entry won, its four pieces would have dropped by now, a second apart.
    dropTimes(5.0f);
    EXPECT_EQ(gems().size(), 1u);
}

TEST_F(ChestTest, AnOpenerTouchingTheChestOpensItOnceAndClosingPlaysTheCloseEffect) {
    Chest& piece = chest({{1.0f, 1, "Loot/Gem"}});
    auto& closing = piece.sceneObject().addComponent<CountedEffect>();
    piece.chestCloseEffect = closing;
    RigidBody& body = TestSupport::bodyBox(engine, "opener", {-2, 0, 0}, {.size = glm::vec3(0.8f)}, {.gravity = false});
    body.setVelocity({2, 0, 0});
    SceneObject& opener = body.sceneObject();
    opener.addComponent<Opener>();
    // At 2 units per second the box has time to reach the chest, and the half-second opening
    // effect can still run out before the drop.
    dropTimes(1.5f);
    EXPECT_TRUE(piece.Open());
    ASSERT_EQ(gems().size(), 1u);
    // The receiver is the opener itself. The positions still agree at the end because the box has
    // come to rest against the chest.
    EXPECT_NEAR(gems()[0]->transform().position().x, opener.transform().position().x, 1e-4f);
    piece.close();
    // Closing a closed chest does nothing, so the effect is played once.
    piece.close();
    EXPECT_FALSE(piece.Open());
    EXPECT_EQ(closing.played, 1);
}

TEST_F(ChestTest, DropsStopWithTheChest) {
    Chest& piece = chest({{1.0f, 3, "Loot/Gem"}}, false);
    SceneObject& receiver = object("receiver");
    frame(0.01f);
    piece.instantiateLoot(receiver.transform());
    // The first piece has dropped at once and two are still waiting. Destroying the chest must
    // cancel both, which the 3 s afterwards would otherwise reveal.
    engine.destroy(piece.sceneObject());
    dropTimes(3.0f);
    EXPECT_EQ(gems().size(), 1u);
}

} // namespace
