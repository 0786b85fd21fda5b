/*
 * Checks the rules for content paths, the manifest that lists them and the folder that serves
 * them. The path and manifest tests work on plain strings; FolderContentTest writes real files
 * under a temporary directory and reads them back through FolderContent. The same rule runs
 * through all of them: a path is relative, uses '/' and cannot leave the content root.
 */
#include "platform/content/ContentSource.h"
#include "platform/Errors.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/FolderContent.h"
#include "support/MessageOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Platform;

namespace {

// Two dots are refused only as a whole path segment, so "..Floor" is fine while
// "scenes/../../secret" is not. Empty segments, a leading "./", backslashes and control characters
// such as a newline are refused as well.
TEST(ContentPathTest, OnlyRelativePathsThatStayUnderTheRootAreContentPaths) {
    struct Case {
        const char* path;
        bool valid;
    };
    for (const Case& c : std::initializer_list<Case>{{"scenes/Level_0_0.scene.json", true},
                                                     {"manifest.txt", true},
                                                     {"resources/Blocks/..Floor.template.json", true},
                                                     {"", false},
                                                     {"/etc/passwd", false},
                                                     {"scenes/../../secret", false},
                                                     {"..", false},
                                                     {"./scenes/a.json", false},
                                                     {"scenes//a.json", false},
                                                     {"scenes/", false},
                                                     {"scenes\\a.json", false},
                                                     {"scenes/a\n.json", false}}) {
        EXPECT_EQ(isContentPath(c.path), c.valid) << c.path;
    }
}

// The text mixes both line endings, repeats one path and ends without a newline, so a leftover
// carriage return, a duplicate or a lost last line would show in the result.
TEST(ContentManifestTest, ListsEachPathOnceSortedAndSkipsBlankAndCommentLines) {
    const auto paths = ContentManifest::parse("# made by the build\r\nscenes/b.scene.json\r\n\naudio/coin.wav\n"
                                              "scenes/b.scene.json\nfonts/Font.ttf",
                                              "manifest.txt");
    EXPECT_EQ(paths, (std::vector<std::string>{"audio/coin.wav", "fonts/Font.ttf", "scenes/b.scene.json"}));
}

TEST(ContentManifestTest, APathOutsideTheContentIsRefusedWithItsLine) {
    for (const char* bad : {"../outside", "/absolute/file", "a\\b"}) {
        const std::string text = std::string("scenes/a.scene.json\n") + bad + "\n";
        EXPECT_EQ(TestSupport::messageOf<FormatException>([&] { ContentManifest::parse(text, "manifest.txt"); }),
                  "manifest.txt: line 2: not a path under the content folder (relative, '/' between folders, no "
                  "\"..\")")
            << bad;
    }
    // One byte over the limit; the size must be reported, whatever the text contains.
    const std::string huge(ContentManifest::MaxBytes + 1, 'a');
    EXPECT_NE(TestSupport::messageOf<FormatException>([&] {
                  ContentManifest::parse(huge, "manifest.txt");
              }).find("the most a manifest may be"),
              std::string::npos);
}

class FolderContentTest : public ::testing::Test {
protected:
    // The order matters: members are initialised as declared, and content takes its path from
    // root. The content folder sits one level below the temporary directory, so a file can be
    // placed beside it, outside the served root.
    TestSupport::TempDir root{"folder-content"};
    FolderContent content{root.path() / "content"};

    // Paths are relative to the temporary directory, not to the content folder. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read right
    // after.
    void write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((root.path() / relative).parent_path());
        std::ofstream(root.path() / relative) << text;
    }
};

TEST_F(FolderContentTest, ReadsAndListsTheFilesUnderItsRootOnly) {
    write("content/scenes/A.scene.json", "{}");
    write("content/scenes/World/B.scene.json", "{}");
    write("content/audio/coin.wav", "RIFF");
    write("secret.txt", "not content");
    std::filesystem::create_directories(root.path() / "content/scenes/Empty.scene.json"); // a folder, not a file

    EXPECT_EQ(content.files(),
              (std::vector<std::string>{"audio/coin.wav", "scenes/A.scene.json", "scenes/World/B.scene.json"}));
    // The folder and the suffix are cut off, while subfolders stay part of the name:
    // "scenes/World/B.scene.json" becomes "World/B".
    EXPECT_EQ(contentNames(content, "scenes", ".scene.json"), (std::vector<std::string>{"A", "World/B"}));
    EXPECT_EQ(content.read("audio/coin.wav", 100), "RIFF");
    EXPECT_FALSE(content.read("../secret.txt", 100)) << "outside the root";
    EXPECT_FALSE(content.contains("../secret.txt"));
    EXPECT_FALSE(content.read("scenes/Empty.scene.json", 100)) << "a folder is not read";
    EXPECT_FALSE(content.read("scenes/Missing.scene.json", 100));

    // The listing above has already run, so this would fail if the set of files were remembered
    // from then.
    write("content/scenes/Later.scene.json", "{}");
    EXPECT_TRUE(content.contains("scenes/Later.scene.json")) << "a file written later is seen";
}

// The extra byte lets a caller tell a file that is too long from one that just fits: with limit 10
// the 100 byte file gives 11 bytes, with limit 100 it gives 100.
TEST_F(FolderContentTest, ReadsOneBytePastTheLimitAndNoFurther) {
    write("content/big.json", std::string(100, 'x'));
    EXPECT_EQ(content.read("big.json", 10)->size(), 11u);
    EXPECT_EQ(content.read("big.json", 100)->size(), 100u);
}

} // namespace
