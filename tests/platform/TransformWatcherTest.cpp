/*
 * Registers recording watchers on transforms and counts what they are told. A watcher is added
 * with a tag and gets that tag back when the world placement changes, whether the transform itself
 * or its parent caused it, until it is removed. A transform has room for two watchers.
 */
#include "support/EngineTest.h"

#include <vector>

using namespace Platform;

namespace {

class Heard : public Transform::Watcher {
public:
    std::vector<std::uint32_t> tags;
    void transformMoved(std::uint32_t tag) override { tags.push_back(tag); }
};

class TransformWatcherTest : public TestSupport::EngineTest {};

TEST_F(TransformWatcherTest, AWatchedTransformReportsEveryChangeOfItsWorldPlacement) {
    SceneObject& parent = object("parent");
    SceneObject& child = parent.createChild("child");
    SceneObject& other = object("other");
    Heard heard;
    ASSERT_TRUE(child.transform().addWatcher(heard, 7));

    child.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 1u);
    // Still dirty (nobody read the matrix): the report must come all the same.
    parent.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    parent.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    // The two changes to the parent count separately, though nothing was read between them: 1 + 2
    // = 3.
    EXPECT_EQ(heard.tags.size(), 3u);
    (void)child.transform().position(); // clean again
    parent.transform().setLocalRotation(Transform::fromEuler({0.0f, 90.0f, 0.0f}));
    EXPECT_EQ(heard.tags.size(), 4u);
    // Changing the parent is itself one report, the fifth. From here on the child hangs under the
    // other object, so moves of the old parent must not reach it.
    child.setParent(&other);
    EXPECT_EQ(heard.tags.size(), 5u);
    EXPECT_EQ(heard.tags, std::vector<std::uint32_t>(5, 7u));

    parent.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 5u) << "no longer under the moved parent";
    child.transform().removeWatcher(heard);
    child.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 5u);
}

TEST_F(TransformWatcherTest, TwoWatchersHearEveryMoveAndAThirdFindsNoRoom) {
    Transform& transform = object("block").transform();
    Heard physics;
    Heard drawing;
    Heard third;
    ASSERT_TRUE(transform.addWatcher(physics, 1));
    ASSERT_TRUE(transform.addWatcher(drawing, 2));
    EXPECT_FALSE(transform.hasWatcherRoom());
    // A refused watcher leaves nothing behind: it has no tag to look up, and the move below does
    // not reach it.
    EXPECT_FALSE(transform.addWatcher(third, 3));
    EXPECT_EQ(transform.watchTag(drawing), std::optional<std::uint32_t>(2u));
    EXPECT_EQ(transform.watchTag(third), std::nullopt);

    transform.setLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(physics.tags, std::vector<std::uint32_t>{1u});
    EXPECT_EQ(drawing.tags, std::vector<std::uint32_t>{2u});
    EXPECT_TRUE(third.tags.empty());

    // Removing the first watcher frees its place without disturbing the second: after the next
    // move physics still has 1 report and drawing has 2.
    transform.removeWatcher(physics);
    EXPECT_TRUE(transform.hasWatcherRoom());
    transform.setLocalPosition({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(physics.tags.size(), 1u);
    EXPECT_EQ(drawing.tags.size(), 2u);
}

} // namespace
