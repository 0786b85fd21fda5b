/*
 * Builds a throwaway content directory for benchmarks: the constructor copies the shipped content
 * into the temporary directory, then overwrites one scene file in the copy with JSON put together
 * from strings. Two local helpers supply the grid rows and the coordinate triples. The destructor
 * deletes both the copy and the data directory, so an instance must outlive whatever reads its
 * paths.
 */
#include "bench/LargeLevel.h"

#include <cmath>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Tessaro::Bench {

namespace {

std::string rows(int width, int depth, bool ring) {
    std::string out;
    for (int z = 0; z < depth; ++z) {
        // A ring starts as all dots, which the walls palette leaves out, and only its border
        // becomes W: width 4 gives WWWW, then W..W.
        std::string row(static_cast<std::size_t>(width), ring ? '.' : '#');
        if (ring) {
            const bool edge = z == 0 || z == depth - 1;
            for (int x = 0; x < width; ++x) {
                if (edge || x == 0 || x == width - 1) {
                    row[static_cast<std::size_t>(x)] = 'W';
                }
            }
        }
        out += (z ? ",\n  \"" : "  \"") + row + "\"";
    }
    return out;
}

std::string vec(double x, double y, double z) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + "]";
}

} // namespace

LargeLevel::LargeLevel(int side) : side_(side) {
    static int made = 0;
    // The process id separates concurrent runs, and the counter separates instances within one
    // process.
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++made);
    content_ = std::filesystem::temp_directory_path() / ("tessaro-large-" + tag);
    data_ = std::filesystem::temp_directory_path() / ("tessaro-large-data-" + tag);
    std::filesystem::copy(TESSARO_SHIPPED_CONTENT_DIR, content_, std::filesystem::copy_options::recursive);

    // Midpoint of the block indices 0 to side - 1, so side 20 gives 9.5.
    const double middle = (side - 1) / 2.0;
    std::string objects =
        R"({"id": "level", "template": "Level/LevelBase", "overrides": {)"
        R"("cameraArea": {"position": )" +
        vec(middle, 0, middle) + R"(, "components": {"Collider": {"size": )" + vec(side + 2, 2, side + 2) +
        R"(}}}, "killVolume": {"position": )" + vec(middle, -7.5, middle) +
        R"(, "components": {"Collider": {"size": )" + vec(side + 80, 10, side + 80) + "}}}}},\n" +
        R"({"id": "goal", "template": "Pieces/Finish", "position": )" + vec(side - 1, 0.5, side - 1) + "}";
    // Ten by ten coins over the floor, clear of the spawn point and the goal.
    for (int i = 0; i < coins; ++i) {
        // Column from the remainder, row from the integer division: at side 200, coin 37 lands at
        // x 150, z 70.
        const double x = (i % 10 + 0.5) * side / 10.0;
        const double z = (i / 10 + 0.5) * side / 10.0;
        objects += ",\n" + std::string(R"({"id": "coin)") + std::to_string(i) +
                   R"(", "template": "Pieces/Coin", "position": )" + vec(std::floor(x), 0.5, std::floor(z)) + "}";
    }
    // Must follow the copy, whose scene it replaces; the temporary stream closes the file when the
    // statement ends.
    std::ofstream(content_ / "scenes" / (std::string(scene) + ".scene.json"), std::ios::trunc)
        << "{\"format\": 2, \"objects\": [\n"
        << objects << "],\n\"grids\": [\n"
        << R"({"id": "floor", "origin": [0, -0.5, 0], "palette": {"#": "Blocks/Floor"}, "layers": [[)"
        << "\n"
        << rows(side, side, false) << "]]},\n"
        << R"({"id": "walls", "origin": [-1, 0.5, -1], "palette": {"W": "Blocks/Wall"}, "layers": [[)"
        << "\n"
        << rows(side + 2, side + 2, true) << "]]}]}\n";
}

LargeLevel::~LargeLevel() {
    // The error_code overloads keep a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(content_, ignored);
    std::filesystem::remove_all(data_, ignored);
}

} // namespace Tessaro::Bench
