/*
 * Writes small JSON scenes and templates into the fixture's content folder, loads them through the
 * engine and compares the objects that come out with what the text asked for. The set-up registers
 * the test components and writes three templates, which the tests then copy by name, by grid cell
 * or at run time. A load hands back an empty text when it succeeds and the error message when it
 * fails, so it is checked before the active scene is read. Live object counts taken before and
 * after show whether unloading and validating give back what they built.
 */
#include "serialization/TestTypes.h"
#include "support/ContentFixture.h"

#include "platform/physics/Collider.h"
#include "platform/rendering/Renderer.h"
#include "platform/serialization/SceneFormat.h"

using namespace Platform;
using Tessaro::Testing::DoorStates;
using Tessaro::Testing::Everything;
using Tessaro::Testing::Hatch;

namespace {

// The count is static, so it covers the whole process and is not reset between tests; the check
// for zero holds as long as no other test lets a Counter be created.
struct Counter : Component {
    static inline int created = 0;
    void onCreate() override { ++created; }
};

class TemplatesAndGridsTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The templates below name Hatch and Everything by text, so both have to be known to the
        // registry before anything is loaded.
        Tessaro::Testing::registerTestTypes(registry);
        // Tests reach the children by index: 0 is the leaf, 1 the button. The button names its
        // sibling by the plain id "leaf", which each copy has to resolve to its own leaf. The
        // Hatch leaves out initialState so that the default can be seen to survive.
        writeTemplate("Pieces/Door", R"({"format": 2, "root": {"id": "door", "name": "Door", "tag": "LevelElement",
            "position": [0, 0, 0],
            "children": [
              {"id": "leaf", "position": [0.5, 0, 0], "components": [{"type": "Hatch", "leafCount": 2}]},
              {"id": "button", "components": [{"type": "Everything", "other": "leaf",
                 "onPressed": [{"target": "leaf", "method": "setActive", "arg": false}]}]}
            ]}})");
        // The floor carries a tag and the wall below does not, which lets the grid test tell the
        // two apart by tag.
        writeTemplate("Blocks/Floor", R"({"format": 2, "root": {"id": "block", "tag": "Ground",
            "components": [{"type": "Collider"}, {"type": "MeshRenderer", "color": "#808080"}]}})");
        writeTemplate("Blocks/Wall", R"({"format": 2, "root": {"id": "block", "components": [{"type": "Collider"}]}})");
    }
};

TEST_F(TemplatesAndGridsTest, CopiesKeepTheTemplatesValuesUnlessOverriddenByObjectId) {
    writeScene("Doors", R"({"format": 2, "objects": [
      {"id": "plain", "template": "Pieces/Door", "position": [5, 0, 0]},
      {"id": "tuned", "template": "Pieces/Door", "name": "Tuned door", "position": [9, 0, 0],
       "overrides": {"leaf": {"position": [1, 0, 0], "components": {"Hatch": {"initialState": "OPEN"}}}}},
      {"id": "wired", "components": [{"type": "Everything", "other": "tuned/leaf"}]}
    ]})");
    ASSERT_EQ(load("Doors"), "");
    Scene& scene = *engine.scenes().activeScene();
    ASSERT_EQ(scene.rootCount(), 3u);
    SceneObject& plain = scene.root(0);
    SceneObject& tuned = scene.root(1);
    EXPECT_EQ(plain.name(), "Door");
    EXPECT_EQ(plain.tag(), "LevelElement");
    EXPECT_EQ(plain.transform().position(), glm::vec3(5, 0, 0));
    Hatch& plainDoor = *plain.child(0).getComponent<Hatch>();
    EXPECT_EQ(plainDoor.leafCount, 2);
    EXPECT_EQ(plainDoor.initialState, DoorStates::CLOSED) << "the construction default stays";

    EXPECT_EQ(tuned.name(), "Tuned door");
    Hatch& tunedDoor = *tuned.child(0).getComponent<Hatch>();
    EXPECT_EQ(tunedDoor.initialState, DoorStates::OPEN);
    EXPECT_EQ(tunedDoor.leafCount, 2) << "fields the override leaves out keep the template's value";
    // The position read here is in world space: the override puts the leaf at 1 under a root at 9,
    // giving 10. The template's own 0.5 would have given 9.5.
    EXPECT_EQ(tuned.child(0).transform().position(), glm::vec3(10, 0, 0));

    // References inside a copy stay inside it; the scene reaches into a copy by "copy/object".
    Everything& plainButton = *plain.child(1).getComponent<Everything>();
    EXPECT_EQ(plainButton.other.get(), &plain.child(0));
    EXPECT_EQ(scene.root(2).getComponent<Everything>()->other.get(), &tuned.child(0));
    // The event switches off its target. One leaf going inactive while the other stays active
    // shows that event targets, like references, are bound separately for each copy.
    plainButton.onPressed.invoke();
    EXPECT_FALSE(plain.child(0).activeSelf());
    EXPECT_TRUE(tuned.child(0).activeSelf());
}

TEST_F(TemplatesAndGridsTest, GridLayersExpandIntoCopiesAtIntegerPositions) {
    // Neither "." nor the space is in the palette, and such cells stay empty, so the copies number
    // 3 + 2 + 1 = 6. The upper layer has a single row, which therefore lies at z 0 and puts the
    // wall at (10, 1, 20).
    writeScene("Grid", R"({"format": 2, "grids": [{"id": "floor", "origin": [10, 0, 20],
      "palette": {"#": "Blocks/Floor", "W": "Blocks/Wall"},
      "layers": [
        ["###",
         "#.#"],
        ["W  "]
      ]}]})");
    ASSERT_EQ(load("Grid"), "");
    Scene& scene = *engine.scenes().activeScene();
    // The grid is one root object named after its id, and the copies are its children.
    ASSERT_EQ(scene.rootCount(), 1u);
    SceneObject& grid = scene.root(0);
    EXPECT_EQ(grid.name(), "floor");
    ASSERT_EQ(grid.childCount(), 6u);
    // Pairs are gathered in child order, so the comparison also pins that order: layer by layer,
    // rows as written, left to right.
    std::vector<std::pair<glm::vec3, std::string>> placed;
    for (const auto& child : grid.children()) {
        placed.emplace_back(child->transform().position(), child->tag());
    }
    // The first row of a layer is the farthest (+Z); layers go up in Y.
    const std::vector<std::pair<glm::vec3, std::string>> expected = {
        {{10, 0, 21}, "Ground"}, {{11, 0, 21}, "Ground"}, {{12, 0, 21}, "Ground"},
        {{10, 0, 20}, "Ground"}, {{12, 0, 20}, "Ground"}, {{10, 1, 20}, "Untagged"}};
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(grid.child(5).getComponents<Collider>().size(), 1u);
    // Hex 80 is 128, hence 128/255 for each channel; the colour text gives no alpha, which comes
    // out as 1.
    EXPECT_EQ(grid.child(0).getComponent<MeshRenderer>()->color(),
              glm::vec4(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
}

// A grid's copies are "grid@x,y,z" in the scene, their own objects "grid@x,y,z/id", as are a copy's
// in a copy; an object of the scene named like a copy is a duplicate.
TEST_F(TemplatesAndGridsTest, ObjectsReachGridCopiesAndCopiesInCopiesById) {
    // A template inside a template: the copy's child 0 is the door, whose own child 0 is the leaf,
    // reached as "pair/door/leaf".
    writeTemplate("Pair", R"({"format": 2, "root": {"id": "pair", "children": [
      {"id": "door", "template": "Pieces/Door"}]}})");
    // This text closes the grids array but not the document, so each user appends the last brace.
    const std::string grids = R"("grids": [{"id": "floor", "palette": {"#": "Blocks/Floor", "W": "Blocks/Wall"},
      "layers": [["###", "#.#"], ["W  "]]}])";
    // The object "far" comes first yet refers to a later object and to grid cells, so references
    // can be bound only once their targets exist.
    writeScene("Reach", R"({"format": 2, "objects": [
      {"id": "far", "components": [{"type": "Everything", "other": "floor@2,0,1",
        "others": ["floor@0,1,0/block", "floor@0,0,0", "pair/door/leaf"]}]},
      {"id": "pair", "template": "Pair"}], )" +
                            grids + "}");
    ASSERT_EQ(load("Reach"), "");
    Scene& scene = *engine.scenes().activeScene();
    SceneObject& grid = scene.root(2);
    const Everything& far = *scene.root(0).getComponent<Everything>();
    EXPECT_EQ(far.other.get(), &grid.child(2)) << "the first row is the farthest";
    ASSERT_EQ(far.others.size(), 3u);
    // The template's root id "block" is a second name for the copy itself, so this path ends at
    // the wall, child 5, and not below it.
    EXPECT_EQ(far.others[0].get(), &grid.child(5));
    // Cell 0,0,0 is in the nearer row, after the three copies of the far row, hence child 3.
    EXPECT_EQ(far.others[1].get(), &grid.child(3));
    EXPECT_EQ(far.others[2].get(), &scene.root(1).child(0).child(0));

    struct Case {
        const char* what;
        std::string objects;
        std::string error;
    };
    // Cell 1,0,0 is the "." of "#.#" and has no copy. Ids are matched as text, so "02" does not
    // find cell 2. In the last case the error points at the grid's row and not at the object,
    // since the object claimed the id first.
    const Case cases[] = {
        {"an empty cell", R"({"id": "a", "components": [{"type": "Everything", "other": "floor@1,0,0"}]})",
         "Broken.scene.json: /objects/0/components/0/other: no object with id \"floor@1,0,0\""},
        {"a number spelt otherwise", R"({"id": "a", "components": [{"type": "Everything", "other": "floor@02,0,1"}]})",
         "no object with id \"floor@02,0,1\""},
        {"an object named like a copy", R"({"id": "floor@1,0,1"})",
         "Broken.scene.json: /grids/0/layers/0/0/id: duplicate id \"floor@1,0,1\""},
    };
    for (const Case& c : cases) {
        writeScene("Broken", R"({"format": 2, "objects": [)" + c.objects + "], " + grids + "}");
        // The expected text is searched for within the message because the second case leaves out
        // the file and path in front.
        EXPECT_NE(load("Broken").find(c.error), std::string::npos) << c.what << ": " << load("Broken");
    }
}

TEST_F(TemplatesAndGridsTest, OlderFormatsAreUpgradedStepByStep) {
    // Format 1 keys components by type name, while format 2 lists them with a "type" entry. The
    // nested child checks that the upgrade goes down into children too.
    writeScene("Old", R"({"format": 1, "objects": [
      {"id": "a", "components": {"Hatch": {"initialState": "OPENING"}, "Collider": {"isTrigger": true}},
       "children": [{"id": "b", "components": {"Collider": {}}}]}]})");
    ASSERT_EQ(load("Old"), "");
    SceneObject& a = engine.scenes().activeScene()->root(0);
    EXPECT_EQ(a.getComponent<Hatch>()->initialState, DoorStates::OPENING);
    EXPECT_TRUE(a.getComponent<Collider>()->isTrigger());
    EXPECT_NE(a.child(0).getComponent<Collider>(), nullptr);

    // A template has a "root" where a scene has "objects"; the upgrade rewrites this document in
    // place.
    Serialization::Json document = {
        {"format", 1}, {"root", {{"id", "r"}, {"components", {{"Hatch", Serialization::Json::object()}}}}}};
    Serialization::SceneFormat::upgrade(document, "T.template.json");
    EXPECT_EQ(document["format"], 2);
    EXPECT_EQ(document["root"]["components"][0]["type"], "Hatch");
}

TEST_F(TemplatesAndGridsTest, LoadUnloadLoadAgainLeavesNothingBehind) {
    writeScene("Grid", R"({"format": 2, "grids": [{"palette": {"#": "Blocks/Floor"}, "layers": [["####", "####"]]}],
      "objects": [{"id": "d", "template": "Pieces/Door"}]})");
    writeScene("Empty", R"({"format": 2})");
    ASSERT_EQ(load("Empty"), "");
    // The baseline is taken with the empty scene loaded, so whatever that scene itself keeps alive
    // counts on both sides of the later comparisons.
    const std::size_t baseline = ObjectRegistry::liveCount();
    ASSERT_EQ(load("Grid"), "");
    const std::size_t loaded = ObjectRegistry::liveCount();
    EXPECT_GT(loaded, baseline);
    ASSERT_EQ(load("Empty"), "");
    EXPECT_EQ(ObjectRegistry::liveCount(), baseline);
    // Loading a second time has to reach the same count as the first, which would fail if anything
    // piled up from one pass to the next.
    ASSERT_EQ(load("Grid"), "");
    EXPECT_EQ(ObjectRegistry::liveCount(), loaded);
    ASSERT_EQ(load("Empty"), "");
    EXPECT_EQ(ObjectRegistry::liveCount(), baseline);
}

TEST_F(TemplatesAndGridsTest, TemplatesAreCopiedAtRunTimeByResourcesPath) {
    SceneObject& door = engine.resources().instantiate("Pieces/Door");
    EXPECT_EQ(door.name(), "Door");
    EXPECT_EQ(door.child(1).getComponent<Everything>()->other.get(), &door.child(0));
    SceneObject& second = engine.resources().instantiate("Pieces/Door");
    EXPECT_NE(&second, &door) << "every copy stands alone";
    EXPECT_THROW(engine.resources().instantiate("Pieces/Nothing"), ArgumentException);
    EXPECT_FALSE(engine.resources().has("../scenes/Grid")) << "paths stay inside the resources folder";
    // The name is 1,048,576 characters long; the answer has to be a plain false and not an
    // exception from the file system.
    EXPECT_FALSE(engine.resources().has(std::string(1 << 20, 'a'))) << "a name no file system takes is no template";
}

TEST_F(TemplatesAndGridsTest, ValidationBuildsWithoutRunningAnyHook) {
    registry.component<Counter, Component>();
    writeTemplate("Counted", R"({"format": 2, "root": {"id": "r", "components": [{"type": "Counter"}]}})");
    // The scene copies the template, so Counter is met both directly and through a copy.
    writeScene("UsesCounted", R"({"format": 2, "objects": [{"id": "c", "template": "Counted"}]})");
    const std::size_t live = ObjectRegistry::liveCount();
    for (const auto& file : loader->contentFiles()) {
        EXPECT_NO_THROW(loader->validateContent(file, engine)) << file;
    }
    EXPECT_EQ(Counter::created, 0);
    EXPECT_EQ(ObjectRegistry::liveCount(), live);
    // Written after the loop above, which expects the content it visits to be valid.
    writeTemplate("Broken", R"({"format": 2, "root": {"id": "r", "components": [{"type": "Nope"}]}})");
    try {
        loader->validate(content.path() / "resources/Broken.template.json", engine);
        // Reached only if validation raised nothing. The try block stands in for EXPECT_THROW
        // because the exact message is compared as well.
        FAIL();
    } catch (const Serialization::SceneFileError& error) {
        EXPECT_STREQ(error.what(), "Broken.template.json: /root/components/0/type: unknown type \"Nope\"");
    }
}

} // namespace
