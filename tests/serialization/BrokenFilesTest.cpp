/*
 * Loads deliberately faulty scene and template files and checks both the exact error text and what
 * is left standing afterwards. The set-up writes a handful of templates and one good scene into
 * the fixture's content folder. The first test walks a table of file texts, writes them one after
 * another under the same scene name and compares the load result with the expected message, while
 * the good scene loaded beforehand must stay active. The second test compares the count of live
 * objects before and after a failed load. Both rely on load() giving back an empty text on success
 * and the error text otherwise.
 */
#include "serialization/TestTypes.h"
#include "support/ContentFixture.h"

using namespace Platform;

namespace {

// Fixture whose templates are part of the expected messages: renaming an id, key or path here
// changes the texts in the case table.
class BrokenFilesTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below use the registry and write into the
        // content folder.
        ContentTest::SetUp();
        Tessaro::Testing::registerTestTypes(registry);
        // A sound template whose child id is "leaf"; the override case asks for "leef" and so must
        // find no such object.
        writeTemplate("Pieces/Door", R"({"format": 2, "root": {"id": "door", "children": [
            {"id": "leaf", "components": [{"type": "Hatch"}]}]}})");
        // Loop/A and Loop/B name each other, so following either one leads back to itself. Loading
        // is what fails, not writing them.
        writeTemplate("Loop/A",
                      R"({"format": 2, "root": {"id": "a", "children": [{"id": "b", "template": "Loop/B"}]}})");
        writeTemplate("Loop/B",
                      R"({"format": 2, "root": {"id": "b", "children": [{"id": "a", "template": "Loop/A"}]}})");
        // The key "leafs" is no field of Hatch, so a scene that copies this template fails in the
        // template's file and not in its own.
        writeTemplate("Bad/Field",
                      R"({"format": 2, "root": {"id": "r", "components": [{"type": "Hatch", "leafs": 2}]}})");
        // One root object only, which is the count that the first test checks after a failed load.
        writeScene("Good", R"({"format": 2, "objects": [{"id": "keeper"}]})");
    }
};

// One object with the given components, wrapped in a scene.
std::string sceneWith(const std::string& objects) {
    // The argument is pasted unchanged between the list's brackets, so it must be the JSON of one
    // or more objects with commas between them; the duplicate id case passes two.
    return R"({"format": 2, "objects": [)" + objects + "]}";
}

// Drives the table below through one loop. A new fault needs just a new row, as long as its scene
// text is meant to be refused.
TEST_F(BrokenFilesTest, EachFaultIsOneLineNamingFilePointerAndExpectation) {
    struct Case {
        const char* what;
        // The whole text of the scene file, so rows that break the top level bypass sceneWith().
        std::string text;
        // The expected text without the "SceneFileError: " prefix, which the loop puts in front.
        std::string message;
    };
    const std::vector<Case> cases = {
        {"malformed JSON", "{\"format\": 2,\n \"objects\": [}",
         "Bad.scene.json: line 2, column 14: malformed JSON: syntax error while parsing value - unexpected '}'; "
         "expected '[', '{', or a literal"},
        {"unsupported format", R"({"format": 3})",
         "Bad.scene.json: /format: format 3 is newer than this game reads (up to 2)"},
        {"missing format", R"({"objects": []})", "Bad.scene.json: /format: expected the format number (up to 2)"},
        {"unknown top-level key", R"({"format": 2, "object": []})",
         "Bad.scene.json: /object: unknown key of a scene (expected format, objects, grids)"},
        {"unknown type", sceneWith(R"({"id": "a", "components": [{"type": "Dor"}]})"),
         "Bad.scene.json: /objects/0/components/0/type: unknown type \"Dor\""},
        {"unknown field", sceneWith(R"({"id": "a", "components": [{"type": "Hatch", "initalState": "OPEN"}]})"),
         "Bad.scene.json: /objects/0/components/0/initalState: unknown field of Tessaro.Testing.Hatch (expected "
         "initialState, leafCount, enabled)"},
        {"wrong value type", sceneWith(R"({"id": "a", "components": [{"type": "Hatch", "leafCount": "two"}]})"),
         "Bad.scene.json: /objects/0/components/0/leafCount: expected a whole number, got the text \"two\""},
        // Whole numbers past what the field holds are refused, never wrapped round to another number.
        {"whole number past 64 bits",
         sceneWith(R"({"id": "a", "components": [{"type": "Hatch", "leafCount": 18446744073709551615}]})"),
         "Bad.scene.json: /objects/0/components/0/leafCount: expected a whole number, got the number "
         "18446744073709551615"},
        {"whole number past 32 bits",
         sceneWith(R"({"id": "a", "components": [{"type": "Hatch", "leafCount": 4294967298}]})"),
         "Bad.scene.json: /objects/0/components/0/leafCount: expected a whole number, got the number 4294967298"},
        {"format past 32 bits", R"({"format": 4294967298})",
         "Bad.scene.json: /format: expected the format number (up to 2)"},
        {"unknown enumeration value",
         sceneWith(R"({"id": "a"}, {"id": "b", "components": [{"type": "Hatch", "initialState": "OPNE"}]})"),
         "Bad.scene.json: /objects/1/components/0/initialState: unknown DoorStates value \"OPNE\" (expected OPEN, "
         "CLOSED, OPENING, CLOSING)"},
        {"duplicate id", sceneWith(R"({"id": "a"}, {"id": "a"})"), "Bad.scene.json: /objects/1/id: duplicate id \"a\""},
        {"missing id", sceneWith(R"({"name": "a"})"), "Bad.scene.json: /objects/0: expected \"id\""},
        {"dangling reference", sceneWith(R"({"id": "a", "components": [{"type": "Everything", "other": "ghost"}]})"),
         "Bad.scene.json: /objects/0/components/0/other: no object with id \"ghost\""},
        {"reference to a missing component",
         sceneWith(R"({"id": "a", "components": [{"type": "Everything", "collider": "a"}]})"),
         "Bad.scene.json: /objects/0/components/0/collider: object \"a\" has no component Platform.Collider"},
        {"unknown operation", sceneWith(R"({"id": "a", "components": [{"type": "Everything",
                       "onPressed": [{"target": "a", "component": "Everything", "method": "opne"}]}]})"),
         "Bad.scene.json: /objects/0/components/0/onPressed/0: method: unknown operation \"opne\" of "
         "Tessaro.Testing.Everything (expected open, setState, setSpeed, say, setEnabled)"},
        {"wrong argument", sceneWith(R"({"id": "a", "components": [{"type": "Everything",
                       "onPressed": [{"target": "a", "component": "Everything", "method": "setState", "arg": "SHUT"}]}]})"),
         "Bad.scene.json: /objects/0/components/0/onPressed/0: arg: unknown DoorStates value \"SHUT\" (expected OPEN, "
         "CLOSED, OPENING, CLOSING)"},
        {"missing argument", sceneWith(R"({"id": "a", "components": [{"type": "Everything",
                       "onPressed": [{"target": "a", "component": "Everything", "method": "say"}]}]})"),
         "Bad.scene.json: /objects/0/components/0/onPressed/0: arg: operation \"say\" needs a text"},
        {"missing template", sceneWith(R"({"id": "a", "template": "Pieces/Window"})"),
         "Bad.scene.json: /objects/0/template: missing template \"Pieces/Window\" (no file "
         "resources/Pieces/Window.template.json)"},
        {"template cycle", sceneWith(R"({"id": "a", "template": "Loop/A"})"),
         "Loop/B.template.json: /root/children/0/template: template cycle: Loop/A -> Loop/B -> Loop/A"},
        {"fault inside a template", sceneWith(R"({"id": "a", "template": "Bad/Field"})"),
         "Bad/Field.template.json: /root/components/0/leafs: unknown field of Tessaro.Testing.Hatch (expected "
         "initialState, leafCount, enabled)"},
        {"override of an unknown template object",
         sceneWith(R"({"id": "a", "template": "Pieces/Door", "overrides": {"leef": {"active": false}}})"),
         "Bad.scene.json: /objects/0/overrides/leef: the template has no object with id \"leef\""},
        {"unknown palette character",
         R"({"format": 2, "grids": [{"palette": {"#": "Pieces/Door"}, "layers": [["#x"]]}]})",
         "Bad.scene.json: /grids/0/layers/0/0: unknown palette character 'x' at column 2"},
        {"unprintable palette character",
         R"({"format": 2, "grids": [{"palette": {"#": "Pieces/Door"}, "layers": [["#\t"]]}]})",
         "Bad.scene.json: /grids/0/layers/0/0: unknown palette character with code 9 at column 2"},
        {"a palette entry that is no path",
         R"({"format": 2, "grids": [{"palette": {"#": {"template": "Pieces/Door"}}, "layers": [["#"]]}]})",
         "Bad.scene.json: /grids/0/palette/#: expected a template path, got an object"},
        {"number out of range", sceneWith(R"({"id": "a", "position": [0, 1e309, 0]})"),
         "Bad.scene.json: /objects/0/position/1: expected a number from -1.8E+308 to 1.8E+308, got 1e309"},
        {"empty id", sceneWith(R"({"id": ""})"), "Bad.scene.json: /objects/0/id: \"id\" must not be empty"},
        {"empty template path", sceneWith(R"({"id": "a", "template": ""})"),
         "Bad.scene.json: /objects/0/template: a template path must not be empty"},
        {"over-long template path", sceneWith(R"({"id": "a", "template": ")" + std::string(1 << 20, 'x') + "\"}"),
         "Bad.scene.json: /objects/0/template: a template path has at most 255 characters, this one 1048576"},
        {"template path out of the folder", sceneWith(R"({"id": "a", "template": "Pieces/../../scenes/Good"})"),
         "Bad.scene.json: /objects/0/template: a template path must not leave its folder with \"..\" "
         "(\"Pieces/../../scenes/Good\")"},
        {"absolute template path", sceneWith(R"({"id": "a", "template": "/etc/passwd"})"),
         "Bad.scene.json: /objects/0/template: a template path is relative to its folder, not absolute "
         "(\"/etc/passwd\")"},
        {"template path with a backslash", sceneWith(R"({"id": "a", "template": "Pieces\\Door"})"),
         "Bad.scene.json: /objects/0/template: a template path joins its folders with '/' and has no control "
         "characters"},
    };
    // The good scene must be running before the loop starts, or there would be no active scene to
    // compare with after the failures.
    ASSERT_EQ(load("Good"), "");
    for (const auto& c : cases) {
        // Overwrites the previous case's file, which keeps the name Bad.scene.json that most
        // messages begin with.
        writeScene("Bad", c.text);
        // Compares the whole text, so a change of wording, key order or pointer in the loader
        // shows up here. A mismatch does not stop the loop, and the label tells which row it was.
        EXPECT_EQ(load("Bad"), "SceneFileError: " + c.message) << c.what;
        // Stops the test on a mismatch, since the rows after it would no longer start from the
        // good scene.
        ASSERT_EQ(engine.scenes().activeScene()->name(), "Good") << "a failed load keeps the running scene: " << c.what;
        // The name alone would not show objects of the refused file added to the running scene;
        // the count of one root does.
        EXPECT_EQ(engine.scenes().activeScene()->rootCount(), 1u) << c.what;
    }
}

// Covers clean-up after a fault that comes late in the file, where the other test looks only at
// the active scene.
TEST_F(BrokenFilesTest, AFailedLoadLeavesNothingHalfBuilt) {
    ASSERT_EQ(load("Good"), "");
    // Taken after the good scene has loaded, so its own object is part of the baseline.
    const std::size_t live = ObjectRegistry::liveCount();
    // The first object is valid and has a component, and the fault sits in the template of the
    // second. Anything made for the first object therefore has to be gone again after the failure.
    writeScene("Bad",
               sceneWith(R"({"id": "a", "components": [{"type": "Hatch"}]}, {"id": "b", "template": "Bad/Field"})"));
    // Only the fact of failing matters here; the wording for this template fault is checked in the
    // table above.
    EXPECT_NE(load("Bad"), "");
    // Equality works both ways: a higher count means leftovers of the refused scene, a lower one
    // means that the running scene lost objects.
    EXPECT_EQ(ObjectRegistry::liveCount(), live);
}

} // namespace
