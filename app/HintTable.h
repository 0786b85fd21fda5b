#pragma once

#include "platform/content/ContentSource.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tessaro::App {

// A level's hints, made once by the solver's exhaustive search and shipped as content
// (hints/<scene>.hints.json): every state the level can reach, by the hash of its hint key
// (SolverState::hintKey), with its distance to the finish and the first move of a shortest way
// there; a dead end has no distance and no move.
//
//   {"scene", "content" (levelContentFingerprint when it was made), "start" (the start's hash),
//    "length" (the shortest solution's), "states": {hash: [distance or null, move or null]}}
//
// A file that is no such table raises FormatException naming the file and what is wrong.
struct HintEntry {
    std::optional<int> distance;
    std::string move;
};

class HintTable {
public:
    std::string scene;
    std::string content;
    std::string start;
    int length = 0;
    std::unordered_map<std::string, HintEntry> states;

    nlohmann::json toJson() const;
    // The JSON as it is shipped: one state a line, sorted by hash, so a new table reads as a diff.
    std::string toText() const;
    static HintTable fromJson(const nlohmann::json& json, const std::string& file);
    // Read from the content (nothing when the level has no table).
    static std::optional<HintTable> load(const Platform::ContentSource& content, const std::string& scene);

    // nullptr for a state the table does not hold.
    const HintEntry* find(const std::string& hintKey) const;
};

// Where a level's table lies in the content.
std::string hintTablePath(const std::string& scene);

// 64-bit FNV-1a, the same on every build and compiler; as 16 lower-case hex digits.
std::uint64_t fnv1a64(std::string_view text, std::uint64_t hash = 14695981039346656037ull);
std::string hintKeyHash(std::string_view hintKey);

// A hash of the files the level is made of: its scene and every template it names, and the
// templates those name. A table whose fingerprint differs was made from other content: stale.
std::string levelContentFingerprint(const Platform::ContentSource& content, const std::string& scene);

} // namespace Tessaro::App
