/*
 * Guards the contrast between the things a player looks for and their surroundings, using the
 * shipped templates and the sky's colours without drawing anything. Mesh colours are collected
 * from a template's JSON and reduced to the strongest saturation in it. The weakest of the key
 * pieces then sets a limit that the blocks and the sky must stay under.
 */
#include "app/render/SkyGradient.h"
#include "platform/rendering/Camera.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// How far a colour is from grey, 0 to 1 (the lighting scales colours, which keeps this).
float saturation(const glm::vec3& colour) {
    // For example (0.8, 0.4, 0.2) gives 0.6 / 0.8 = 0.75, and at half the light (0.4, 0.2, 0.1)
    // gives 0.75 again. Black would divide by zero and counts as grey.
    const float most = std::max({colour.x, colour.y, colour.z});
    const float least = std::min({colour.x, colour.y, colour.z});
    return most > 0.0f ? (most - least) / most : 0.0f;
}

// Takes "#rrggbb": the pairs start at 1, 3 and 5, after the hash. "#b0b0b0" gives 176 / 255, about
// 0.69, in each channel.
glm::vec3 fromHex(const std::string& text) {
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5)};
}

// Every mesh colour a shipped template gives.
std::vector<glm::vec3> meshColours(const std::string& path) {
    const auto file = std::filesystem::path(TESSARO_SHIPPED_CONTENT_DIR) / "resources" / (path + ".template.json");
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in);
    std::vector<glm::vec3> found;
    // A lambda cannot call itself by name here, so it is passed to itself; the written return type
    // is what lets it recurse before its body is complete. It goes into every object and array, so
    // nested children are found at any depth.
    const auto visit = [&](const auto& self, const nlohmann::json& node) -> void {
        if (node.is_object()) {
            if (node.value("type", "") == "MeshRenderer" && node.contains("color") && node["color"].is_string()) {
                found.push_back(fromHex(node["color"].get<std::string>()));
            }
            for (const auto& [key, value] : node.items()) {
                self(self, value);
            }
        } else if (node.is_array()) {
            for (const auto& value : node) {
                self(self, value);
            }
        }
    };
    visit(visit, document);
    return found;
}

// Gives 0 for a template without mesh colours, which would pass as a perfectly grey block or pull
// the limit down to 0. The test therefore asserts that there are colours before it asks.
float mostSaturated(const std::string& path) {
    float most = 0.0f;
    for (const glm::vec3& colour : meshColours(path)) {
        most = std::max(most, saturation(colour));
    }
    return most;
}

// The character, the goal and what there is to collect stand out from the level: the blocks and
// the sky are clearly less saturated than the least saturated of them.
TEST(PaletteTest, TheCharacterGoalAndCollectablesAreTheMostSaturatedThings) {
    const std::vector<std::string> keyPieces = {"Characters/Pelko", "Pieces/Finish", "Pieces/Coin",
                                                "Pieces/MagicCube", "Pieces/RedKey", "Pieces/BlueKey"};
    float leastKey = 1.0f;
    for (const std::string& piece : keyPieces) {
        SCOPED_TRACE(piece);
        ASSERT_FALSE(meshColours(piece).empty());
        leastKey = std::min(leastKey, mostSaturated(piece));
    }
    // Leaves a clear gap and not just an order: if the weakest key piece had 0.8, blocks and sky
    // would have to stay below 0.6.
    const float limit = 0.75f * leastKey;
    for (const char* block : {"Blocks/Floor", "Blocks/Wall"}) {
        SCOPED_TRACE(block);
        ASSERT_FALSE(meshColours(block).empty());
        EXPECT_LT(mostSaturated(block), limit);
    }
    // A camera as constructed, so the sky judged is the default one and not that of any scene
    // setting its own colour.
    const Platform::Camera camera;
    const Tessaro::App::SkyGradient sky =
        Tessaro::App::SkyGradient::of(camera.backgroundColor, camera.backgroundGradient);
    for (const glm::vec3& colour : {sky.top, sky.middle, sky.bottom}) {
        EXPECT_LT(saturation(colour), limit);
    }
}

} // namespace
