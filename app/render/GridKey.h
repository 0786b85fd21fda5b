#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace Tessaro::App {

// World places keyed on a grid of 1/1024ths: a level's blocks sit a whole unit apart, so their
// centres and faces meet exactly on it whatever float rounding their transforms carry.
constexpr double gridSteps = 1024.0;

inline std::int64_t onGrid(float value) {
    return std::llround(static_cast<double>(value) * gridSteps);
}

inline std::size_t hashOnGrid(std::span<const std::int64_t> values) {
    std::size_t hash = 0;
    for (const std::int64_t value : values) {
        hash = hash * 1000003u ^ std::hash<std::int64_t>()(value);
    }
    return hash;
}

} // namespace Tessaro::App
