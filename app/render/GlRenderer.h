#pragma once

#include "app/render/CubeFaceRuns.h"
#include "app/render/DrawList.h"
#include "app/render/GlShaderProgram.h"
#include "app/render/GlShadowMap.h"
#include "app/render/SceneRenderer.h"
#include "app/render/ShadowFrustum.h"

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

namespace Platform {
class Camera;
}

namespace Tessaro::App {

// Draws every active, enabled mesh renderer the main camera can see, each primitive in its colour,
// the particles of every playing system as small cubes and the ground shadows as soft discs, under
// the scene's directional light (a default sun when the scene has none) with its shadows, over the
// camera's sky: its background colour as a gradient from top to bottom. Blocks of the level get
// their baked corner shade, and cubes rounded edges, both in the shaders. Shapes are drawn
// instanced, one draw call per mesh and pass; the in-scene pass (world-space canvases) comes between
// the opaque shapes with the particles and ground shadows, and the see-through shapes. Needs a
// current OpenGL 3.3 core (or GLES 3.0) context for its whole life.
class GlRenderer : public SceneRenderer {
public:
    static constexpr int shadowMapSize = 1024;

    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void draw(Platform::Engine& engine, glm::ivec2 targetSize) override;
    const RenderStats& stats() const override { return stats_; }

private:
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint buffer = 0;
        GLsizei vertexCount = 0;
    };
    struct SceneLight {
        glm::vec3 direction;
        glm::vec3 color; // times intensity
        bool shadows;
    };
    // Where the shaders' uniforms are, looked up once.
    struct LitUniforms {
        GLint viewProjection, lightDirection, lightColor, shadows, shadowMatrix, shadowTexel, shadowMapTexel, shadowMap,
            cubes, decal;
    };
    struct SkyUniforms {
        GLint bottom, middle, top, alpha;
    };
    static constexpr int meshCount = 5;

    void createMesh(Mesh& mesh, const std::vector<float>& vertices);
    void uploadInstances();
    void applyAntiAliasing(int samples);
    void drawShadowMap(const ShadowFrustum& frustum);
    void beginCameraPass(const Platform::Camera& camera);
    void drawSky(const Platform::Camera& camera);
    void drawLit(Platform::Engine& engine, const Platform::Camera& camera, const SceneLight& light,
                 const ShadowFrustum* frustum);
    void drawBatch(const MeshBatch& batch);
    void drawLitBatch(const MeshBatch& batch, bool cubes);
    void drawGroundShadows();

    std::unique_ptr<GlShaderProgram> litProgram_;
    std::unique_ptr<GlShaderProgram> depthProgram_;
    std::unique_ptr<GlShaderProgram> skyProgram_;
    LitUniforms lit_{};
    SkyUniforms sky_{};
    GLuint skyArray_ = 0; // no inputs: the sky's corners come from the vertex number
    GLint lightViewProjection_ = -1;
    std::unique_ptr<GlShadowMap> shadowMap_;
    std::array<Mesh, meshCount> meshes_{};
    GLuint instanceBuffer_ = 0;
    DrawList drawList_;
    std::vector<CubeFaceRun> faceRuns_; // of the batch being drawn
    RenderStats stats_;
};

} // namespace Tessaro::App
