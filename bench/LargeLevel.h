#pragma once

#include <filesystem>

namespace Tessaro::Bench {

// A copy of the shipped content whose first level (open on a fresh save) is a floor of side × side
// blocks walled in all round, with 100 coins spread over it and the goal in the far corner. The copy
// goes when this does.
class LargeLevel {
public:
    static constexpr const char* scene = "Level_0_0";
    static constexpr int coins = 100;

    explicit LargeLevel(int side);
    ~LargeLevel();
    LargeLevel(const LargeLevel&) = delete;
    LargeLevel& operator=(const LargeLevel&) = delete;

    const std::filesystem::path& content() const { return content_; }
    const std::filesystem::path& data() const { return data_; }
    // Blocks of the floor and of the walls.
    int blocks() const { return side_ * side_ + 4 * (side_ + 1); }

private:
    int side_;
    std::filesystem::path content_;
    std::filesystem::path data_;
};

} // namespace Tessaro::Bench
