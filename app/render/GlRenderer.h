#pragma once

#include "app/render/GlShaderProgram.h"
#include "app/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>

namespace Tessaro::App {

// Draws every active, enabled mesh renderer the main camera can see, each primitive in its colour
// under one directional light, after clearing the camera's viewport to its background colour. Needs
// a current OpenGL 3.3 core (or GLES 3.0) context for its whole life.
class GlRenderer : public SceneRenderer {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override;
    int drawCalls() const override { return drawCalls_; }

private:
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        GLsizei vertexCount = 0;
    };
    static constexpr int meshCount = 5;

    std::unique_ptr<GlShaderProgram> program_;
    GLint modelViewProjection_ = -1;
    GLint normalMatrix_ = -1;
    GLint color_ = -1;
    GLint lightDirection_ = -1;
    std::array<Mesh, meshCount> meshes_{};
    int drawCalls_ = 0;
};

} // namespace Tessaro::App
