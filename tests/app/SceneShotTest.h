#pragma once

#include "app/Screenshot.h"
#include "platform/rendering/Camera.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace AppTesting {

// Scenes written by the test and drawn offscreen; skipped where no OpenGL context can be had.
class SceneShotTest : public TestSupport::ContentTest {
protected:
    static constexpr glm::ivec2 size{640, 360};
    std::unique_ptr<Tessaro::App::Screenshot> screenshot;
    Tessaro::App::Image image;

    void SetUp() override {
        ContentTest::SetUp();
        std::string error;
        screenshot = Tessaro::App::Screenshot::open(size, error);
        if (!screenshot) {
            GTEST_SKIP() << "No OpenGL context can be created on this machine: " << error;
        }
    }

    // A floor of unit blocks, each its own renderer as a level's grid makes them, with tops at y = 0.
    void writeFloorBlock() {
        writeTemplate("Block", R"({"format": 2, "root": {"id": "block",
          "components": [{"type": "MeshRenderer", "color": "#b0b0b0"}]}})");
    }
    static std::string floorGrid() {
        return R"("grids": [{"id": "floor", "origin": [-4, -0.5, -4], "palette": {"#": "Block"}, "layers": [[
          "#########", "#########", "#########", "#########", "#########",
          "#########", "#########", "#########", "#########"]]}])";
    }

    void shoot(int frames = 1) { image = screenshot->capture(engine, frames); }

    // At a screen position (bottom-left origin); the image's rows go top-down. Off the image: a
    // failure, and black.
    glm::ivec3 at(glm::vec2 screen) const {
        const int x = static_cast<int>(screen.x);
        const int y = static_cast<int>(screen.y);
        if (screen.x < 0 || screen.y < 0 || x >= image.size.x || y >= image.size.y) {
            ADD_FAILURE() << "off the image: " << screen.x << "," << screen.y;
            return glm::ivec3(0);
        }
        const std::size_t row = static_cast<std::size_t>(image.size.y - 1 - y);
        const std::size_t i = (row * static_cast<std::size_t>(image.size.x) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
    }
    glm::ivec3 atWorld(const glm::vec3& world) const {
        return at(glm::vec2(Platform::Camera::main()->worldToScreenPoint(world)));
    }
    static int brightness(const glm::ivec3& colour) { return colour.x + colour.y + colour.z; }
};

} // namespace AppTesting
