#pragma once

#include <filesystem>
#include <string>

namespace TestSupport {

// A fresh folder under the build tree's test area, removed again when the value goes.
class TempDir {
public:
    explicit TempDir(const std::string& label = "tmp");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace TestSupport
