#pragma once

#include "app/render/GlShaderProgram.h"
#include "app/render/GlyphAtlas.h"
#include "app/render/SceneRenderer.h"
#include "platform/content/ContentSource.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <filesystem>
#include <memory>
#include <vector>

namespace Platform {
class Canvas;
struct ScreenRect;
struct UIElement;
} // namespace Platform

namespace Tessaro::App {

// Draws the canvases: panels as solid rectangles and texts from a glyph atlas, all through one
// shader and one texture. Screen-space canvases go over whatever is already in the target, one draw
// call per run of elements that share a clip rectangle. World-space canvases are drawn as the scene
// renderer's in-scene pass, far to near, against the scene's depth (hidden behind the blocks in front
// of them, over those behind), their texts rasterised at about the size they show at; then once more
// into the depth buffer only, where they show, so that see-through shapes behind them stay behind
// them: two draw calls for all of them. A scene renderer that does not call the pass has them drawn
// here before the screen's, still against its depth. Needs a current OpenGL 3.3 core (or GLES 3.0)
// context for its whole life. Without its font it still draws the panels, and says so once.
class UiRenderer : public SceneRenderer {
public:
    // The font's path in the content.
    static constexpr const char* FontFile = "fonts/DejaVuSans.ttf";
    // The largest glyphs of world-space texts, in pixels; nearer ones are scaled up from these.
    static constexpr int largestWorldGlyph = 128;

    // With the font of the content, or (without one) of the content installed with the program.
    explicit UiRenderer(const Platform::ContentSource& content);
    UiRenderer();
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override;
    void drawInScene(Platform::Engine& engine, const Platform::Camera& camera) override;
    const RenderStats& stats() const override { return stats_; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Batch {
        glm::ivec4 clip; // x, y, width, height in pixels
        GLint first = 0;
        GLsizei count = 0;
    };

    void addQuad(glm::vec2 low, glm::vec2 high, glm::vec2 uvLow, glm::vec2 uvHigh, const glm::vec4& color);
    // A panel or a text; glyphPixels is the pixel size its text is rasterised at and glyphsPerUnit
    // how many of those pixels make one unit of the element's layout space.
    void addElement(const Platform::UIElement& element, int glyphPixels, float glyphsPerUnit);
    void addText(const Platform::UIElement& element, int pixelSize, float glyphsPerUnit);
    void addCanvasInWorld(const Platform::Canvas& canvas, const Platform::Camera& camera);
    void startBatch(const Platform::UIElement& element);
    void drawWorld(const Platform::Camera& camera);
    void drawScreen(glm::ivec2 targetSize);
    void beginPass();
    void upload();
    void useProgram(const glm::mat4& transform);

    std::unique_ptr<GlShaderProgram> program_;
    GLint transform_ = -1;
    GLint alphaCutoff_ = -1;
    GLint atlasSampler_ = -1;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint texture_ = 0;
    GLuint worldSampler_ = 0; // boards in the world are not pixel-aligned: they sample smoothly
    std::unique_ptr<GlyphAtlas> atlas_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    // The world-space quads being added go through this (layout space to world) and are clipped to
    // clip_ there; null for the screen's.
    const glm::mat4* toWorld_ = nullptr;
    const Platform::ScreenRect* clip_ = nullptr;
    bool worldDrawn_ = false; // this frame, by the scene renderer's in-scene pass
    int worldDrawCalls_ = 0;
    RenderStats stats_;
};

} // namespace Tessaro::App
