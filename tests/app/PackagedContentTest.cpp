/*
 * Checks that the game runs on content from different kinds of source and that a content folder is
 * opened by fixed rules. One test copies the shipped files into a map in memory, starts the
 * runtime on it, plays a level and then looks at which paths were read. The tests after it write
 * small folders and compare what opening them lists, reads or refuses. The last one opens the
 * content folder the build has laid out and compares it with the shipped one.
 */
#include "app/HeadlessRun.h"
#include "app/Runtime.h"
#include "app/SdlContent.h"
#include "flow/GameController.h"
#include "platform/Errors.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/FolderContent.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

using namespace Platform;

namespace {

const std::filesystem::path Shipped = TESSARO_SHIPPED_CONTENT_DIR;

// Content that is no folder at all, as a phone package's assets are not: every file in memory, and a
// note of each path read.
class MemoryContent : public ContentSource {
public:
    std::map<std::string, std::string> files_;
    // Mutable because read() is const. Only reads that found a file are noted; contains() and
    // files() leave no trace here.
    mutable std::set<std::string> read_;

    // Hands out at most one byte more than the limit, so a caller can tell a file that is too long
    // from one that just fits: with a limit of 3, a file of 10 bytes comes back as 4.
    std::optional<std::string> read(const std::string& path, std::size_t most) const override {
        auto found = files_.find(path);
        if (found == files_.end()) {
            return std::nullopt;
        }
        read_.insert(path);
        return found->second.substr(0, most + 1);
    }
    bool contains(const std::string& path) const override { return files_.count(path) > 0; }
    // The map keeps its keys sorted, so the paths come out in order.
    std::vector<std::string> files() const override {
        std::vector<std::string> paths;
        for (const auto& [path, bytes] : files_) {
            paths.push_back(path);
        }
        return paths;
    }
    std::string describe() const override { return "the test's memory"; }
    std::filesystem::path folder() const override { return {}; }
};

TEST(PackagedContentTest, AShippedLevelPlaysFromContentThatIsNoFolder) {
    auto memory = std::make_shared<MemoryContent>();
    const FolderContent shipped(Shipped);
    for (const std::string& path : shipped.files()) {
        // Keys are the paths as the folder lists them, so the runtime can ask the memory with the
        // same relative names. The limit is 64 MiB a file.
        memory->files_[path] = *shipped.read(path, 64 * 1024 * 1024);
    }
    TestSupport::TempDir data("memory-content");
    // A content folder that is not there: only the memory can serve.
    Tessaro::App::Runtime runtime({data.path() / "no-content", data.path(), false}, memory);
    ASSERT_EQ(Tessaro::App::startScene(runtime.engine, "Level_0_0"), 0);
    // The moves are read straight from disk and not through the memory, so they add nothing to the
    // paths checked below.
    const auto moves = Tessaro::App::parseMoves(Tessaro::App::readMovesFile(Shipped / "solutions/Level_0_0.moves"));
    Tessaro::App::playMoves(runtime.engine, moves, 1.0f / 60.0f);

    ASSERT_EQ(Tessaro::Game::GameController::getInstance().getCurrentLevel()->state(), Store::LevelState::Completed);
    const std::vector<std::string> scenes = Tessaro::App::sceneNames(runtime.engine);
    for (const char* scene : {"Empty", "Boot", "Level_0_0"}) {
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), scene), scenes.end()) << scene << " is not listed";
    }
    // Compares only the start of each path, so a whole file name such as audio/Mixer.json serves
    // as well as a folder.
    const auto readUnder = [&](const std::string& folder) {
        return std::any_of(memory->read_.begin(), memory->read_.end(),
                           [&](const std::string& path) { return path.starts_with(folder); });
    };
    for (const char* folder : {"scenes/", "resources/", "animation/", "audio/Mixer.json"}) {
        EXPECT_TRUE(readUnder(folder)) << "nothing read from " << folder;
    }
    // Loading comes before the look at read_, so the clip's path must be noted by then, whether it
    // was first read here or during the level.
    EXPECT_TRUE(runtime.audio.clips().load("coin")) << "the clips come from the memory too";
    EXPECT_TRUE(memory->read_.count("audio/coin.wav"));
}

class SdlContentTest : public ::testing::Test {
protected:
    TestSupport::TempDir root{"sdl-content"};

    // Binary mode keeps each newline a single byte on every platform, so the text read back can be
    // compared exactly. The stream is a temporary: it is closed, and the file complete, when the
    // statement ends.
    void write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root.path() / relative).parent_path());
        std::ofstream(root.path() / relative, std::ios::binary) << text;
    }
};

// One file is both listed and on disk, one only on disk and one only listed. The last still shows
// in files(), because the list is not checked against the disk, and its absence appears only when
// it is read.
TEST_F(SdlContentTest, TheManifestIsTheListOfFilesAndAFileItDoesNotListIsMissing) {
    write("scenes/A.scene.json", "{\"format\": 2}");
    write("scenes/Unlisted.scene.json", "{}");
    write("manifest.txt", "scenes/A.scene.json\nscenes/Gone.scene.json\n");
    const auto content = Tessaro::App::SdlContent::open(root.path());

    EXPECT_TRUE(content->hasManifest());
    EXPECT_EQ(content->files(), (std::vector<std::string>{"scenes/A.scene.json", "scenes/Gone.scene.json"}));
    EXPECT_EQ(content->read("scenes/A.scene.json", 100), "{\"format\": 2}");
    EXPECT_EQ(content->read("scenes/A.scene.json", 3), "{\"fo") << "one byte past the limit";
    EXPECT_FALSE(content->contains("scenes/Unlisted.scene.json"));
    EXPECT_FALSE(content->read("scenes/Unlisted.scene.json", 100));
    EXPECT_FALSE(content->read("scenes/Gone.scene.json", 100)) << "listed but not there";
}

// The scene is written first but expected second: the listing goes by path and not by the order of
// writing.
TEST_F(SdlContentTest, AFolderWithoutAManifestIsListedAsItIs) {
    write("scenes/A.scene.json", "{}");
    write("audio/coin.wav", "RIFF");
    const auto content = Tessaro::App::SdlContent::open(root.path());
    EXPECT_FALSE(content->hasManifest());
    EXPECT_EQ(content->files(), (std::vector<std::string>{"audio/coin.wav", "scenes/A.scene.json"}));
    EXPECT_EQ(content->read("audio/coin.wav", 100), "RIFF");
}

TEST_F(SdlContentTest, ABadManifestOrAFolderWithoutScenesIsOneClearError) {
    const auto refusal = [&] {
        try {
            Tessaro::App::openContentDir(root.path());
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        // Matches neither of the texts looked for, so a folder that is accepted fails the checks
        // below.
        return std::string("<taken>");
    };
    write("scenes/A.scene.json", "{}");
    write("manifest.txt", "scenes/A.scene.json\n../../etc/passwd\n");
    EXPECT_THROW(Tessaro::App::SdlContent::open(root.path()), FormatException);
    EXPECT_NE(refusal().find("manifest.txt: line 2"), std::string::npos) << refusal();
    // The scene file is still on disk, but the new manifest leaves it out, and that alone makes
    // the folder one without scenes.
    write("manifest.txt", "audio/coin.wav\n");
    write("audio/coin.wav", "RIFF");
    EXPECT_NE(refusal().find("holds no scenes"), std::string::npos) << refusal();
}

TEST(InstalledContentTest, TheBuildLaysTheContentOutWhereTheProgramLooksForIt) {
    const std::filesystem::path installed = Tessaro::App::SdlContent::installedFolder();
    // Compares the folders the two paths lead to, not their spelling, so a link or a differently
    // written path passes.
    EXPECT_TRUE(std::filesystem::equivalent(installed, Shipped)) << installed;
    const auto content = Tessaro::App::SdlContent::open(installed);
    EXPECT_TRUE(content->hasManifest());
    EXPECT_TRUE(content->contains("fonts/DejaVuSans.ttf"));
    EXPECT_TRUE(content->contains("audio/coin.wav")) << "the synthesised sounds are content too";
}

} // namespace
