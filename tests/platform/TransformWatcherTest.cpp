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
    child.transform().setWatcher(&heard, 7);

    child.transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 1u);
    // Still dirty (nobody read the matrix): the report must come all the same.
    parent.transform().setLocalPosition({0.0f, 2.0f, 0.0f});
    parent.transform().setLocalScale({2.0f, 2.0f, 2.0f});
    EXPECT_EQ(heard.tags.size(), 3u);
    (void)child.transform().position(); // clean again
    parent.transform().setLocalRotation(Transform::fromEuler({0.0f, 90.0f, 0.0f}));
    EXPECT_EQ(heard.tags.size(), 4u);
    child.setParent(&other);
    EXPECT_EQ(heard.tags.size(), 5u);
    EXPECT_EQ(heard.tags, std::vector<std::uint32_t>(5, 7u));

    parent.transform().setLocalPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 5u) << "no longer under the moved parent";
    child.transform().setWatcher(nullptr, 0);
    child.transform().setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(heard.tags.size(), 5u);
}

} // namespace
