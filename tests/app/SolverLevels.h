#pragma once

#include <filesystem>

// Small levels on the shipped pieces, for the tests of the solver and of what it makes. The
// character starts at (0, 0.5, 0); a run stops flush against what its head meets, 0.05 short of
// the next cell's centre.
namespace SolverLevels {

// A 3 x 3 room whose +X side drops one block into a long pit with high walls: a run along +X falls
// in and can never climb out. The goal sits in the room's far corner, so +Z then +X reaches it.
inline const char* const DeadEnd = R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "goal", "template": "Pieces/Finish", "position": [2, 0.5, 2]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["###", "###", "###"]]},
    {"id": "pit", "origin": [3, -1.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["######", "######", "######"]]},
    {"id": "walls", "origin": [-1, -0.5, -1], "palette": {"W": "Blocks/Wall"}, "layers": [
      ["....WWWWWWW", "..........W", "..........W", "..........W", "....WWWWWWW"],
      ["WWWWWWWWWWW", "W.........W", "W.........W", "W.........W", "WWWWWWWWWWW"]
    ]}
  ]
})";

// The character is shut in one cell; the gate along +X goes 0.75 s after the start, and the goal
// is right behind it.
inline const char* const TimedGate = R"({
  "format": 2,
  "objects": [
    {"id": "level", "template": "Level/LevelBase"},
    {"id": "gate", "template": "Blocks/Wall", "position": [1, 0.5, 0]},
    {"id": "timer", "components": [{"type": "TimeEventModule", "time": 0.75, "startOnStart": true,
      "onEvent": [{"target": "gate", "method": "setActive", "arg": false}]}]},
    {"id": "goal", "template": "Pieces/Finish", "position": [2, 0.5, 0]}
  ],
  "grids": [
    {"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [["###"]]},
    {"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"}, "layers": [["WWWWW", "W...W", "WWWWW"]]}
  ]
})";

// The shipped pieces, animation and sounds in a content folder of a test's own.
inline void linkShippedContent(const std::filesystem::path& content) {
    for (const char* folder : {"animation", "audio", "resources"}) {
        std::filesystem::create_directory_symlink(std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / folder,
                                                  content / folder);
    }
    std::filesystem::create_directories(content / "scenes");
}

} // namespace SolverLevels
