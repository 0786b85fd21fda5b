#pragma once

#include "app/render/GlShaderProgram.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/SceneRenderer.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {
struct UIElement;
}

namespace Tessaro::App {

// Draws the canvases over whatever is already in the target: panels as solid rectangles and texts
// from a glyph atlas, all through one shader and one texture, so a frame costs one draw call per
// run of elements that share a clip rectangle. Needs a current OpenGL 3.3 core (or GLES 3.0)
// context for its whole life. Without its font it still draws the panels, and says so once.
class UiRenderer : public SceneRenderer {
public:
    static constexpr const char* defaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    explicit UiRenderer(const std::filesystem::path& font = defaultFont);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override;
    const RenderStats& stats() const override { return stats_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        glm::ivec4 clip; // x, y, width, height in pixels
        GLint first = 0;
        GLsizei count = 0;
    };

    void addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, const glm::vec4& color);
    void addText(const Platform::UIElement& element);
    void startBatch(const Platform::UIElement& element);
    void upload();

    std::unique_ptr<GlShaderProgram> program_;
    GLint targetSize_ = -1;
    GLint atlasSampler_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint texture_ = 0;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    RenderStats stats_;
};

} // namespace Tessaro::App
