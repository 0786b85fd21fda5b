/*
 * Creates a uniquely named folder for a test and deletes it on destruction.
 */
#include "support/TempDir.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace TestSupport {

TempDir::TempDir(const std::string& label) {
    static std::atomic<int> counter{0};
    const char* root = std::getenv("TESSARO_TEST_TMP");
    std::filesystem::path base = root ? root : std::filesystem::temp_directory_path() / "tessaro-tests";
    // Process id and counter keep parallel runs and several folders of one run apart:
    // "content-4321-0", then "content-4321-1".
    path_ = base / (label + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace TestSupport
