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
        write("animation/Characters/Pelko.clip.json", R"({"format": 1, "length": 0.5,
            "curves": [{"property": "position.y", "keys": [[0, 0], [0.5, "up"]]}]})");
        write("animation/Bad.controller.json", R"({"format": 1, "states": [{"name": "Sit", "speed": "fast"}]})");
        write("animation/Lost.controller.json", R"({"format": 1, "states": [{"name": "Sit", "clip": "Nowhere"}]})");
    }
    void write(const std::string& relative, const std::string& text) {
        const auto path = content.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // What validate prints, and its exit code.
    std::pair<std::string, int> validate(const std::vector<std::string>& files) {
        Tessaro::App::Runtime runtime({content.path(), {}, false});
        testing::internal::CaptureStdout();
        const int code = Tessaro::App::validateContent(runtime, files);
        return {testing::internal::GetCapturedStdout(), code};
    }
};

TEST_F(ValidateTest, ClipsAndControllersAreCheckedWithScenesEachErrorOneLine) {
    const auto [output, code] = validate({});
    EXPECT_EQ(output, "Bad.controller.json: /states/0/speed: expected a number, got the text \"fast\"\n"
                      "Characters/Pelko.clip.json: /curves/0/keys/1/1: expected a number, got the text \"up\"\n"
                      "Lost.controller.json: /states/0/clip: missing clip \"Nowhere\" (no file "
                      "animation/Nowhere.clip.json)\n"
                      "5 files checked, 3 errors\n");
    EXPECT_EQ(code, 1);
}

TEST_F(ValidateTest, AnAssetNamedOnTheCommandLineIsCheckedAlone) {
    const auto clip = (content.path() / "animation/Characters/Pelko.clip.json").string();
    const auto [output, code] = validate({clip});
    EXPECT_EQ(output, "Characters/Pelko.clip.json: /curves/0/keys/1/1: expected a number, got the text \"up\"\n"
                      "1 files checked, 1 error\n");
    EXPECT_EQ(code, 1);

    const auto good = (content.path() / "animation/Characters/Good.clip.json").string();
    EXPECT_EQ(validate({good}), std::make_pair(std::string("1 files checked, 0 errors\n"), 0));
}

} // namespace
