/*
 * Runs content validation over a temporary folder and compares the whole printed report and the
 * exit code. SetUp fills the folder afresh for each test, and validate builds a runtime on it,
 * captures standard output around the call and returns both results. An empty file list means the
 * whole folder is checked; otherwise only the files named are. The expected texts are exact, so a
 * change of wording, order or path form in the report breaks these tests.
 */
#include "app/ContentCommands.h"
#include "app/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// `tessaro validate` on a content folder of a good scene, a good clip and three broken assets.
class ValidateTest : public ::testing::Test {
protected:
    TestSupport::TempDir content{"validate"};

    void SetUp() override {
        write("scenes/Start.scene.json", R"({"format": 2, "objects": [{"id": "a"}]})");
        write("animation/Characters/Good.clip.json", R"({"format": 1, "length": 0.5,
            "curves": [{"path": "body", "property": "scale.y", "keys": [[0, 1], [0.5, 1.2]]}]})");
        // The second key's value is a text, which the report points to as /curves/0/keys/1/1,
        // counting from zero.
        write("animation/Characters/Pelko.clip.json", R"({"format": 1, "length": 0.5,
            "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, "up"]]}]})");
        write("animation/Bad.controller.json", R"({"format": 1, "states": [{"name": "Sit", "speed": "fast"}]})");
        // Well formed, but its clip has no file: the error lies in the reference, not in the JSON.
        write("animation/Lost.controller.json", R"({"format": 1, "states": [{"name": "Sit", "clip": "Nowhere"}]})");
    }
    void write(const std::string& relative, const std::string& text) {
        const auto path = content.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before validation reads it.
        std::ofstream(path) << text;
    }
    // What validate prints, and its exit code.
    std::pair<std::string, int> validate(const std::vector<std::string>& files) {
        Tessaro::App::Runtime runtime({content.path(), {}, false});
        // Starts after the runtime is built, so that anything its construction prints stays out of
        // the compared text. GoogleTest allows one capture at a time, so each must be ended, as
        // the return below does, before the next call.
        testing::internal::CaptureStdout();
        const int code = Tessaro::App::validateContent(runtime, files);
        return {testing::internal::GetCapturedStdout(), code};
    }
};

TEST_F(ValidateTest, ClipsAndControllersAreCheckedWithScenesEachErrorOneLine) {
    const auto [output, code] = validate({});
    // Errors come sorted by path below the animation folder, not in the order SetUp wrote the
    // files. The 5 files are one scene, two clips and two controllers; the two good ones print
    // nothing.
    EXPECT_EQ(output, "Bad.controller.json: /states/0/speed: expected a number, got the text \"fast\"\n"
                      "Characters/Pelko.clip.json: /curves/0/keys/1/1: expected a number, got the text \"up\"\n"
                      "Lost.controller.json: /states/0/clip: missing clip \"Nowhere\" (no file "
                      "animation/Nowhere.clip.json)\n"
                      "5 files checked, 3 errors\n");
    EXPECT_EQ(code, 1);
}

TEST_F(ValidateTest, AnAssetNamedOnTheCommandLineIsCheckedAloneAndNamedAsGiven) {
    const auto clip = (content.path() / "animation/Characters/Pelko.clip.json").string();
    const auto [output, code] = validate({clip});
    EXPECT_EQ(output, clip + ": /curves/0/keys/1/1: expected a number, got the text \"up\"\n"
                             "1 files checked, 1 error\n");
    EXPECT_EQ(code, 1);

    const auto good = (content.path() / "animation/Characters/Good.clip.json").string();
    // A good file gives just the summary line and exit code 0.
    EXPECT_EQ(validate({good}), std::make_pair(std::string("1 files checked, 0 errors\n"), 0));
}

// Files from outside the content folder, as a person names them: never by a path that climbs out of
// the content folder, and a missing one said to be missing.
TEST_F(ValidateTest, FilesOutsideTheContentFolderAreNamedAsGiven) {
    TestSupport::TempDir elsewhere("validate-elsewhere");
    const auto clip = (elsewhere.path() / "x.clip.json").string();
    const auto scene = (elsewhere.path() / "x.scene.json").string();
    std::ofstream(clip) << "{";
    std::ofstream(scene) << R"({"format": 2, "objects": [{"id": 5}]})";
    const auto missing = (elsewhere.path() / "gone.template.json").string();
    const auto [output, code] = validate({clip, scene, missing});
    // The files are reported in the order given, and the missing one counts both as checked and as
    // an error. The first error is at column 2 because the input ends right after its single
    // brace.
    EXPECT_EQ(output, clip +
                          ": line 1, column 2: malformed JSON: syntax error while parsing object key - unexpected "
                          "end of input; expected string literal\n" +
                          scene + ": /objects/0/id: expected a text, got the number 5\n" + missing +
                          ": no such file\n3 files checked, 3 errors\n");
    EXPECT_EQ(code, 1);
}

} // namespace
