/*
 * Checks the limits that keep a content file from using too much stack, memory or time: nesting,
 * file size, kind of file, object and cell counts, and depth of template copies. Several tests
 * pair an input exactly at a limit, which must load, with one just past it, which must be refused
 * with a given message. Some call the format reader directly and collect its error through a small
 * helper, and the rest write scenes and load them through the fixture. The inputs are built in
 * code, because their sizes follow from the limits.
 */
#include "support/ContentFixture.h"

#include "platform/Errors.h"
#include "platform/serialization/SceneFormat.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Platform;
using Serialization::SceneFormat;
using Serialization::SceneLoader;

namespace {

// The message a read raises, or "" when it reads.
template <class Read>
std::string failure(Read read) {
    // Only SceneFileError becomes a text. Any other exception passes through and fails the test
    // instead of being mistaken for an expected message.
    try {
        read();
        return "";
    } catch (const Serialization::SceneFileError& error) {
        return error.what();
    }
}

// Opening brackets followed by as many closing ones, so nested(3) is "[[[]]]". The depth must be
// at least 1, since 0 gives an empty text, which is not JSON.
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// The templates differ in size on purpose: a floor copy makes one object and a coin copy two, its
// root and the mesh child.
class FileLimitsTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        writeTemplate("Blocks/Floor", R"({"format": 2, "root": {"id": "block", "tag": "Ground",
            "components": [{"type": "Collider"}, {"type": "MeshRenderer", "color": "#808080"}]}})");
        writeTemplate("Pieces/Coin", R"({"format": 2, "root": {"id": "coin", "tag": "Coin",
            "components": [{"type": "Collider", "isTrigger": true}],
            "children": [{"id": "mesh", "components": [{"type": "MeshRenderer", "mesh": "Cylinder"}]}]}})");
        // A scene without objects, loaded between the large cases.
        writeScene("Empty", R"({"format": 2})");
    }
    // Writes below the content folder and returns the full path, which the reader functions need
    // where writeFile takes the relative one.
    std::filesystem::path file(const std::string& relative, const std::string& text) {
        writeFile(relative, text);
        return content.path() / relative;
    }
    // A grid section of `rows` rows of `row`, in one layer.
    static std::string grid(const std::string& row, std::size_t rows) {
        // The row goes between quotes unescaped, so it must hold no quote or backslash. Two rows
        // of "##" give the layer ["##","##"], and the number of cells is row length times rows.
        std::string layer;
        for (std::size_t i = 0; i < rows; ++i) {
            layer += (i ? ",\"" : "\"") + row + "\"";
        }
        return R"({"palette": {"#": "Blocks/Floor"}, "layers": [[)" + layer + "]]}";
    }
};

TEST_F(FileLimitsTest, NestingPastTheLimitIsRefusedBeforeItIsParsed) {
    // Exactly the limit passes; one level more is reported at the bracket that opens it, column
    // 257.
    EXPECT_EQ(failure([] { SceneFormat::parse(nested(SceneFormat::MaxDepth), "Deep.json"); }), "");
    EXPECT_EQ(failure([] { SceneFormat::parse(nested(SceneFormat::MaxDepth + 1), "Deep.json"); }),
              "Deep.json: line 1, column 257: nested deeper than 256 levels of lists and objects");
    // The 1000 brackets lie inside a text that ends with an escaped quote, which must not be taken
    // for its end. Outside it there are 101 levels, the object and 100 lists, well below the
    // limit.
    EXPECT_EQ(failure([] {
                  SceneFormat::parse("{\"a\": \"" + std::string(1000, '[') + "\\\"\", \"b\": " + nested(100) + "}",
                                     "Texts.json");
              }),
              "")
        << "brackets inside texts do not nest";

    // A scene 100,000 levels deep, as it ends up in a file.
    writeScene("Deep", R"({"format": 2, "objects": [)" + std::string(100000, '[') + std::string(100000, ']') + "]}");
    // The text in front is 26 characters long and opens two levels. Another 254 brackets, up to
    // column 280, reach 256, so the one at column 281 is the first too many.
    EXPECT_EQ(load("Deep"), "SceneFileError: Deep.scene.json: line 1, column 281: nested deeper than 256 levels of "
                            "lists and objects");
}

TEST_F(FileLimitsTest, AFileIsReadOnlyUpToItsSizeLimitAndOnlyWhenRegular) {
    // The JSON itself is 13 characters long, and the spaces after it fill the file to exactly the
    // limit without changing its meaning.
    const std::string padded = "{\"format\": 2}" + std::string(SceneFormat::MaxFileBytes - 13, ' ');
    const auto largest = file("scenes/Largest.scene.json", padded);
    EXPECT_EQ(failure([&] { SceneFormat::readFile(largest, "Largest.scene.json"); }), "");
    // One byte more than the file above.
    const auto over = file("scenes/Over.scene.json", padded + " ");
    EXPECT_EQ(failure([&] { SceneFormat::readFile(over, "Over.scene.json"); }),
              "Over.scene.json: larger than 8 MB, the most a content file may be");
    // The size limit also holds for text handed to the parser directly, without a file.
    EXPECT_EQ(failure([&] { SceneFormat::parse(padded + " ", "Text.json"); }),
              "Text.json: larger than 8 MB, the most a content file may be");

    const auto fifo = content.path() / "scenes/Pipe.scene.json";
    // Opening a pipe for reading normally waits for a writer, and this one has none. A reader that
    // opened it before looking at the kind of file could hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A device that never ends, a pipe and a folder must give the same message.
    for (const std::filesystem::path& special : {std::filesystem::path("/dev/zero"), fifo, content.path()}) {
        EXPECT_EQ(failure([&] { SceneFormat::readJson(special, "Special.json"); }),
                  "Special.json: not a regular file, so not read")
            << special;
    }
    EXPECT_EQ(failure([&] { loader->validate("/dev/zero", engine); }), "/dev/zero: not a regular file, so not read")
        << "a file from outside the content folder is named as given";
    // A missing file is told apart from a special one, and its message adds the full path.
    EXPECT_EQ(failure([&] { SceneFormat::readJson(content.path() / "Nothing.json", "Nothing.json"); }),
              "Nothing.json: cannot be read (" + (content.path() / "Nothing.json").string() + ")");
}

TEST_F(FileLimitsTest, AScenesObjectsAndGridCellsAreCountedAgainstTheirLimits) {
    struct Case {
        const char* what;
        std::string scene;
        std::string message; // "" when it loads
    };
    // The loop includes the limit itself, so it writes 100001 objects, one too many, with ids from
    // o0 to o100000 that do not clash.
    std::string objects;
    for (std::size_t i = 0; i <= SceneLoader::MaxObjects; ++i) {
        objects += (i ? ",{\"id\":\"o" : "{\"id\":\"o") + std::to_string(i) + "\"}";
    }
    // Filled cells count as objects: 1000 x 101 is 101000. With two objects listed before it, a
    // grid of 100000 is also too much, though the message gives the grid's cells alone. The 50001
    // coins stay below the limit as cells but make 100002 objects, so that fault points to the
    // row. Blank cells add up over the grids: 500000 + 501000 is 1001000, and exactly a million
    // still loads.
    const std::vector<Case> cases = {
        {"a list of more objects than the limit", R"({"format": 2, "objects": [)" + objects + "]}",
         "Big.scene.json: /objects: a scene may have at most 100000 objects"},
        {"a filled grid of more cells than objects may be",
         R"({"format": 2, "grids": [)" + grid(std::string(1000, '#'), 101) + "]}",
         "Big.scene.json: /grids/0/layers: a scene may have at most 100000 objects (this grid fills 101000 cells)"},
        {"objects before the grid count too",
         R"({"format": 2, "objects": [{"id": "a"}, {"id": "b"}], "grids": [)" + grid(std::string(1000, '#'), 100) +
             "]}",
         "Big.scene.json: /grids/0/layers: a scene may have at most 100000 objects (this grid fills 100000 cells)"},
        {"copies make objects of their own",
         R"({"format": 2, "grids": [{"palette": {"c": "Pieces/Coin"}, "layers": [[")" + std::string(50001, 'c') +
             R"("]]}]})",
         "Big.scene.json: /grids/0/layers/0/0: a scene may have at most 100000 objects"},
        {"blank cells count against the cell limit",
         R"({"format": 2, "grids": [)" + grid(std::string(1000, '.'), 500) + "," + grid(std::string(1000, ' '), 501) +
             "]}",
         "Big.scene.json: /grids/1/layers: a scene's grids may have at most 1000000 cells, blank ones included "
         "(1001000 so far)"},
        {"a million blank cells", R"({"format": 2, "grids": [)" + grid(std::string(1000, '.'), 1000) + "]}", ""},
    };
    for (const auto& c : cases) {
        writeScene("Big", c.scene);
        // A row with an empty message must load, so it is compared without the prefix.
        EXPECT_EQ(load("Big"), c.message.empty() ? "" : "SceneFileError: " + c.message) << c.what;
        // Shows that the loader still works after a refusal, and makes a small scene the active
        // one again before the next case.
        ASSERT_EQ(load("Empty"), "");
    }
}

// The counterpart to the refusals: a large but reasonable level has to stay within the limits,
// here with 40000 floor objects and 200 for the coins.
TEST_F(FileLimitsTest, ABlockLevelOfTwoHundredByTwoHundredWithAHundredCoinsLoads) {
    std::string coins;
    for (int i = 0; i < 100; ++i) {
        // Coin number i gets its own id and stands at (2i, 1, i), so coin 3 is at (6, 1, 3).
        coins += std::string(i ? "," : "") + R"({"id": "coin)" + std::to_string(i) + R"(", "template": "Pieces/Coin",
            "position": [)" +
                 std::to_string(i * 2) + ", 1, " + std::to_string(i) + "]}";
    }
    writeScene("Wide",
               R"({"format": 2, "objects": [)" + coins + R"(], "grids": [)" + grid(std::string(200, '#'), 200) + "]}");
    ASSERT_EQ(load("Wide"), "");
    Scene& scene = *engine.scenes().activeScene();
    // The 100 coins are roots of their own, and the whole grid adds one more.
    ASSERT_EQ(scene.rootCount(), 101u);
    // The grid's root follows the listed objects, so it has index 100 and holds the 200 x 200
    // blocks as children.
    EXPECT_EQ(scene.root(100).childCount(), 40000u);
    // The scene gives the coin no tag, so this one comes from the template's root.
    EXPECT_EQ(scene.root(99).tag(), "Coin");
}

TEST_F(FileLimitsTest, TemplateCopiesNestOnlySoDeep) {
    // <name>/0 holds a copy of <name>/1, which holds a copy of <name>/2, and so on; the scene holds <name>/0.
    const auto chain = [&](const std::string& name, std::size_t length) {
        // The last template gets no child, which ends the chain. The names differ from link to
        // link, so the depth limit is tested and not the cycle check.
        for (std::size_t i = 0; i < length; ++i) {
            const std::string inner = i + 1 < length ? R"(, "children": [{"id": "next", "template": ")" + name + "/" +
                                                           std::to_string(i + 1) + "\"}]"
                                                     : "";
            writeTemplate(name + "/" + std::to_string(i), R"({"format": 2, "root": {"id": "link")" + inner + "}}");
        }
        writeScene(name, R"({"format": 2, "objects": [{"id": "top", "template": ")" + name + "/0\"}]}");
        return load(name);
    };
    EXPECT_EQ(chain("Deepest", SceneLoader::MaxTemplateNesting), "");
    // The limit is 32, so this chain has the templates 0 to 32. The fault is reported in number
    // 31, whose child asks for the 33rd copy.
    EXPECT_EQ(chain("TooDeep", SceneLoader::MaxTemplateNesting + 1),
              "SceneFileError: TooDeep/31.template.json: /root/children/0/template: template copies may nest at most "
              "32 deep");
}

} // namespace
