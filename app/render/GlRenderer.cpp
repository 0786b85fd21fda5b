#include "app/render/GlRenderer.h"

#include "app/render/CubeFaceRuns.h"
#include "app/render/DriverAllocations.h"
#include "app/render/PrimitiveGeometry.h"
#include "app/render/SkyGradient.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace Tessaro::App {

namespace {

// Per vertex: position (0) and normal (1). Per instance: the model matrix (2-5), the normal matrix
// (6-8), the colour (9), the cube faces not to draw (10) and a block's packed corner shade (11). A
// hidden face's vertices go outside the clip volume, so its triangles are clipped away whole.
const char* const vertexInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in mat3 aNormalMatrix;
layout(location = 9) in vec4 aColor;
layout(location = 10) in float aHiddenFaces;
layout(location = 11) in vec2 aOcclusion;
bool isHiddenFace() {
    int face = gl_VertexID / 6;
    return face < 6 && ((int(aHiddenFaces) >> face) & 1) == 1;
}
const vec4 clippedAway = vec4(2.0, 2.0, 2.0, 1.0);
)";

// For cubes (uCubes) the fragments also get what their face needs for the corner shade and the
// rounded edges, worked out per vertex so the fragments only blend: the point on the face in its two
// in-plane axes (-0.5 to 0.5), the face's size along them, which of its four edges are open (an edge
// against a hidden face is no edge: blocks in a row read as one), its corners' shade levels and the
// world directions of its in-plane axes. Other shapes get the point as x and z (a plane's disc).
const char* const litVertexShader = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform vec3 uLightDirection;
uniform float uShadowTexel;
uniform int uCubes;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadowCoord;
out vec2 vFacePoint;
flat out vec2 vFaceSize;
flat out vec4 vOpenEdges;
flat out vec4 vCorners;
flat out vec3 vAxisU;
flat out vec3 vAxisV;
float isOpen(int hidden, int face) {
    return ((hidden >> face) & 1) == 1 ? 0.0 : 1.0;
}
void main() {
    if (isHiddenFace()) {
        gl_Position = clippedAway;
        return;
    }
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(aNormalMatrix * aNormal);
    // The lookup point moves off the surface along its normal, the more the more the light grazes
    // it: enough that the filter's texels of the same face, up to two away, never shadow it (no acne).
    float facing = clamp(dot(normal, -uLightDirection), 0.0, 1.0);
    float offset = uShadowTexel * (0.5 + 2.5 * sqrt(1.0 - facing * facing));
    vShadowCoord = (uShadowMatrix * vec4(world.xyz + normal * offset, 1.0)).xyz;
    vNormal = normal;
    vColor = aColor;
    vFacePoint = aPosition.xz;
    vFaceSize = vec2(1.0);
    vOpenEdges = vec4(0.0);
    vCorners = vec4(0.0);
    vAxisU = vec3(0.0);
    vAxisV = vec3(0.0);
    if (uCubes == 1) {
        int face = min(gl_VertexID / 6, 5);
        int u = (face / 2 + 1) % 3;
        int v = (face / 2 + 2) % 3;
        int word = int(face < 3 ? aOcclusion.x : aOcclusion.y);
        int bits = 8 * (face - 3 * (face / 3));
        vCorners = vec4(float((word >> bits) & 3), float((word >> (bits + 2)) & 3), float((word >> (bits + 4)) & 3),
                        float((word >> (bits + 6)) & 3));
        int hidden = int(aHiddenFaces);
        vOpenEdges = vec4(isOpen(hidden, 2 * u), isOpen(hidden, 2 * u + 1), isOpen(hidden, 2 * v),
                          isOpen(hidden, 2 * v + 1));
        vFacePoint = vec2(aPosition[u], aPosition[v]);
        vFaceSize = vec2(length(aModel[u].xyz), length(aModel[v].xyz));
        vec3 axisU = vec3(0.0);
        vec3 axisV = vec3(0.0);
        axisU[u] = 1.0;
        axisV[v] = 1.0;
        vAxisU = normalize(aNormalMatrix * axisU);
        vAxisV = normalize(aNormalMatrix * axisV);
    }
    gl_Position = uViewProjection * world;
}
)";

// Half of the light is ambient, so faces turned away from the sun or in shadow still read as their
// colour. Shadows are filtered percentage-closer: four bilinear lookups half a texel around the
// point make a tent over three by three texels, for soft edges.
//
// A block's corner shade is blended across the face from its four corners (bilinear, so no
// triangle seam shows) and darkens the ambient light fully, the sun's by half. Cube edges that face
// the open are rounded: within a few hundredths of a unit of the edge the normal leans towards the
// neighbouring face, so the sun catches the rim or leaves it, as on a bevel, with no extra geometry,
// and the rim is a touch lighter. A ground shadow (uDecal) is a black disc, darkest in its middle
// and soft at its rim.
const char* const litFragmentShader = R"(
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadowCoord;
in vec2 vFacePoint;
flat in vec2 vFaceSize;
flat in vec4 vOpenEdges;
flat in vec4 vCorners;
flat in vec3 vAxisU;
flat in vec3 vAxisV;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform int uShadows;
uniform float uShadowMapTexel;
uniform sampler2DShadow uShadowMap;
uniform int uCubes;
uniform int uDecal;
layout(location = 0) out vec4 fragColor;
const float edgeWidth = 0.08;
const float edgeLean = 1.0;
const float edgeGlow = 0.1;
const float shadePerLevel = 0.16;
float lit() {
    if (uShadows == 0 || any(lessThan(vShadowCoord, vec3(0.0))) || any(greaterThan(vShadowCoord, vec3(1.0)))) {
        return 1.0;
    }
    float d = 0.5 * uShadowMapTexel;
    float sum = texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-d, -d), vShadowCoord.z));
    sum += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(d, -d), vShadowCoord.z));
    sum += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(-d, d), vShadowCoord.z));
    sum += texture(uShadowMap, vec3(vShadowCoord.xy + vec2(d, d), vShadowCoord.z));
    return 0.25 * sum;
}
void main() {
    if (uDecal == 1) {
        float rim = 2.0 * length(vFacePoint);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.45, 1.0, rim)));
        return;
    }
    vec3 normal = normalize(vNormal);
    float shade = 1.0;
    float glow = 1.0;
    if (uCubes == 1) {
        vec2 at = vFacePoint + 0.5;
        float level = mix(mix(vCorners.x, vCorners.y, at.x), mix(vCorners.w, vCorners.z, at.x), at.y);
        shade = 1.0 - shadePerLevel * level;
        // 1 at an open edge, 0 a little way in.
        vec2 open = vec2(vFacePoint.x > 0.0 ? vOpenEdges.y : vOpenEdges.x, vFacePoint.y > 0.0 ? vOpenEdges.w : vOpenEdges.z);
        float width = min(edgeWidth, 0.25 * min(vFaceSize.x, vFaceSize.y));
        vec2 toEdge = (0.5 - abs(vFacePoint)) * vFaceSize;
        vec2 near = open * (1.0 - smoothstep(vec2(0.0), vec2(width), toEdge));
        vec2 side = sign(vFacePoint) * near;
        normal = normalize(normal + edgeLean * (side.x * vAxisU + side.y * vAxisV));
        glow = 1.0 + edgeGlow * max(near.x, near.y);
    }
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    // Faces turned away from the light need no lookup.
    float direct = diffuse > 0.0 ? diffuse * lit() : 0.0;
    vec3 light = vec3(0.5 * shade) + 0.5 * direct * (0.5 + 0.5 * shade) * uLightColor;
    fragColor = vec4(min(vColor.rgb * light * glow, vec3(1.0)), vColor.a);
}
)";

const char* const depthVertexShader = R"(
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = isHiddenFace() ? clippedAway : uLightViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* const depthFragmentShader = R"(
precision highp float;
void main() {
}
)";

// One triangle over the whole viewport, from the vertex number alone, at the back of the depth
// range (just in front of the cleared depth, so it passes the test the scene's shapes use); the
// colour runs from the bottom through the middle to the top.
const char* const skyVertexShader = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    vHeight = 0.5 * corner.y + 0.5;
    gl_Position = vec4(corner, 0.9999998, 1.0);
}
)";

const char* const skyFragmentShader = R"(
precision highp float;
in float vHeight;
uniform vec3 uBottom;
uniform vec3 uMiddle;
uniform vec3 uTop;
uniform float uAlpha;
layout(location = 0) out vec4 fragColor;
void main() {
    float h = clamp(vHeight, 0.0, 1.0);
    vec3 colour = h < 0.5 ? mix(uBottom, uMiddle, 2.0 * h) : mix(uMiddle, uTop, 2.0 * h - 1.0);
    fragColor = vec4(colour, uAlpha);
}
)";

constexpr GLuint modelAttribute = 2;
constexpr GLuint normalMatrixAttribute = 6;
constexpr GLuint colorAttribute = 9;
constexpr GLuint hiddenFacesAttribute = 10;
constexpr GLuint occlusionAttribute = 11;
constexpr GLsizei instanceStride = sizeof(MeshInstance);
static_assert(sizeof(MeshInstance) == (16 + 9 + 4 + 1 + 2) * sizeof(float), "instances are packed floats");

const void* byteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Points the per-instance attributes at the instances from first on, in the bound instance buffer.
void pointInstances(int first) {
    const std::size_t base = static_cast<std::size_t>(first) * instanceStride;
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(modelAttribute + column, 4, GL_FLOAT, GL_FALSE, instanceStride,
                              byteOffset(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
    }
    for (GLuint column = 0; column < 3; ++column) {
        glVertexAttribPointer(normalMatrixAttribute + column, 3, GL_FLOAT, GL_FALSE, instanceStride,
                              byteOffset(base + offsetof(MeshInstance, normalMatrix) + column * 3 * sizeof(float)));
    }
    glVertexAttribPointer(colorAttribute, 4, GL_FLOAT, GL_FALSE, instanceStride,
                          byteOffset(base + offsetof(MeshInstance, color)));
    glVertexAttribPointer(hiddenFacesAttribute, 1, GL_FLOAT, GL_FALSE, instanceStride,
                          byteOffset(base + offsetof(MeshInstance, hiddenFaces)));
    glVertexAttribPointer(occlusionAttribute, 2, GL_FLOAT, GL_FALSE, instanceStride,
                          byteOffset(base + offsetof(MeshInstance, occlusion)));
}

} // namespace

GlRenderer::GlRenderer() {
    const DriverAllocations driver;
    litProgram_ = std::make_unique<GlShaderProgram>(std::string(vertexInputs) + litVertexShader, litFragmentShader);
    depthProgram_ =
        std::make_unique<GlShaderProgram>(std::string(vertexInputs) + depthVertexShader, depthFragmentShader);
    skyProgram_ = std::make_unique<GlShaderProgram>(skyVertexShader, skyFragmentShader);
    const GlShaderProgram& lit = *litProgram_;
    lit_ = {lit.uniform("uViewProjection"), lit.uniform("uLightDirection"), lit.uniform("uLightColor"),
            lit.uniform("uShadows"),        lit.uniform("uShadowMatrix"),   lit.uniform("uShadowTexel"),
            lit.uniform("uShadowMapTexel"), lit.uniform("uShadowMap"),      lit.uniform("uCubes"),
            lit.uniform("uDecal")};
    lightViewProjection_ = depthProgram_->uniform("uLightViewProjection");
    const GlShaderProgram& sky = *skyProgram_;
    sky_ = {sky.uniform("uBottom"), sky.uniform("uMiddle"), sky.uniform("uTop"), sky.uniform("uAlpha")};
    glGenVertexArrays(1, &skyArray_);
    shadowMap_ = std::make_unique<GlShadowMap>(shadowMapSize);
    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < meshCount; ++i) {
        createMesh(meshes_[static_cast<size_t>(i)], PrimitiveGeometry::build(static_cast<Platform::PrimitiveMesh>(i)));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GlRenderer::~GlRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.buffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &skyArray_);
}

void GlRenderer::createMesh(Mesh& mesh, const std::vector<float>& vertices) {
    glGenVertexArrays(1, &mesh.vertexArray);
    glGenBuffers(1, &mesh.buffer);
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = PrimitiveGeometry::floatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(3 * sizeof(float)));
    mesh.vertexCount = static_cast<GLsizei>(vertices.size() / PrimitiveGeometry::floatsPerVertex);

    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint attribute = modelAttribute; attribute <= occlusionAttribute; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
    pointInstances(0);
}

void GlRenderer::draw(Platform::Engine& engine, glm::ivec2 targetSize) {
    const DriverAllocations driver; // the first draw makes the driver's shader variants
    stats_ = {};
    GLint target = 0; // the shadow pass draws elsewhere, then comes back here
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_SCISSOR_TEST);
    applyAntiAliasing(engine.application().quality().antiAliasing());
    glViewport(0, 0, targetSize.x, targetSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) {
        return;
    }
    const Platform::Light* sun = Platform::Light::main();
    const SceneLight light = sun ? SceneLight{sun->direction(), glm::vec3(sun->color) * sun->intensity, sun->shadows}
                                 : SceneLight{Platform::Light::defaultDirection, glm::vec3(1.0f), true};

    drawList_.build(engine, *camera, light.direction, shadowMap_->size());
    uploadInstances();
    // Planes and quads are seen from both sides, and a mirrored scale flips winding: no culling.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    ShadowFrustum frustum;
    const bool shadows = light.shadows && drawList_.hasVisible() && drawList_.hasCasters();
    if (shadows) {
        frustum = ShadowFrustum::fit(light.direction, drawList_.visibleBounds(), drawList_.casterBounds(),
                                     shadowMap_->size());
        drawShadowMap(frustum);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    beginCameraPass(*camera);
    drawLit(engine, *camera, light, shadows ? &frustum : nullptr);

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::uploadInstances() {
    const std::vector<MeshInstance>& instances = drawList_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance)),
                 instances.empty() ? nullptr : instances.data(), GL_STREAM_DRAW);
}

void GlRenderer::applyAntiAliasing(int samples) {
    // Surfaces are made multisampled; the player's setting decides whether the samples are used. GLES
    // has no switch for it and always uses them.
    if (!epoxy_is_desktop_gl()) {
        return;
    }
    if (samples > 0) {
        glEnable(GL_MULTISAMPLE);
    } else {
        glDisable(GL_MULTISAMPLE);
    }
}

void GlRenderer::drawShadowMap(const ShadowFrustum& frustum) {
    shadowMap_->beginPass();
    glUseProgram(depthProgram_->id());
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(frustum.viewProjection));
    glDisable(GL_BLEND);
    for (const MeshBatch& batch : drawList_.casters()) {
        drawBatch(batch);
        stats_.shadowCasters += batch.count;
    }
}

void GlRenderer::beginCameraPass(const Platform::Camera& camera) {
    const glm::ivec4 rect(camera.pixelRect());
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glEnable(GL_SCISSOR_TEST);
    const glm::vec4 background = camera.backgroundColor;
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawSky(camera);
}

void GlRenderer::drawSky(const Platform::Camera& camera) {
    const SkyGradient gradient = SkyGradient::of(camera.backgroundColor, camera.backgroundGradient);
    if (gradient.top == gradient.bottom) {
        return; // the clear has drawn it
    }
    glUseProgram(skyProgram_->id());
    glUniform3fv(sky_.bottom, 1, glm::value_ptr(gradient.bottom));
    glUniform3fv(sky_.middle, 1, glm::value_ptr(gradient.middle));
    glUniform3fv(sky_.top, 1, glm::value_ptr(gradient.top));
    glUniform1f(sky_.alpha, camera.backgroundColor.w);
    // The shapes' own state (depth test and writes, blending), so the driver needs no variant of its own.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(skyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderer::drawLit(Platform::Engine& engine, const Platform::Camera& camera, const SceneLight& light,
                         const ShadowFrustum* frustum) {
    glUseProgram(litProgram_->id());
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    glUniformMatrix4fv(lit_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(lit_.lightDirection, 1, glm::value_ptr(light.direction));
    glUniform3fv(lit_.lightColor, 1, glm::value_ptr(light.color));
    glUniform1i(lit_.shadows, frustum ? 1 : 0);
    const glm::mat4 shadowMatrix = frustum ? frustum->textureMatrix() : glm::mat4(1.0f);
    glUniformMatrix4fv(lit_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    glUniform1f(lit_.shadowTexel, frustum ? frustum->texelSize : 0.0f);
    glUniform1f(lit_.shadowMapTexel, 1.0f / static_cast<float>(shadowMap_->size()));
    shadowMap_->bindTexture(GL_TEXTURE0);
    glUniform1i(lit_.shadowMap, 0);
    glUniform1i(lit_.decal, 0);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const MeshBatch& batch : drawList_.opaque()) {
        drawLitBatch(batch, batch.mesh == Platform::PrimitiveMesh::Cube);
    }
    // Particles are too small for rounded edges.
    drawLitBatch(drawList_.particles(), false);
    drawGroundShadows();
    if (SceneRenderer* pass = inScenePass()) {
        pass->drawInScene(engine, camera);
        // It brings its own program, textures and blending; the uniforms stay with the program.
        glUseProgram(litProgram_->id());
        shadowMap_->bindTexture(GL_TEXTURE0);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    for (const MeshBatch& batch : drawList_.translucent()) {
        drawLitBatch(batch, batch.mesh == Platform::PrimitiveMesh::Cube);
    }
    stats_.meshes = drawList_.visibleCount();
    stats_.particles = drawList_.particles().count;
    stats_.groundShadows = drawList_.groundShadows().count;
}

// In the opaque shapes' own state, so the driver makes no variant of the big shader for them: they
// lie a little over the ground (clear of it for depth), and what they hide of later draws with
// their see-through corners lies under the ground.
void GlRenderer::drawGroundShadows() {
    if (drawList_.groundShadows().count <= 0) {
        return;
    }
    glUniform1i(lit_.decal, 1);
    drawLitBatch(drawList_.groundShadows(), false);
    glUniform1i(lit_.decal, 0);
}

void GlRenderer::drawLitBatch(const MeshBatch& batch, bool cubes) {
    glUniform1i(lit_.cubes, cubes ? 1 : 0);
    drawBatch(batch);
}

void GlRenderer::drawBatch(const MeshBatch& batch) {
    if (batch.count <= 0) {
        return;
    }
    const Mesh& mesh = meshes_[static_cast<size_t>(batch.mesh)];
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (batch.mesh != Platform::PrimitiveMesh::Cube) {
        pointInstances(batch.first);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, batch.count);
        ++stats_.drawCalls;
        return;
    }
    // The faces are numbered by their vertices, so a run's first vertex keeps their numbers.
    constexpr int verticesPerFace = 6;
    CubeFaceRuns::split(drawList_.instances(), batch, faceRuns_);
    for (const CubeFaceRun& run : faceRuns_) {
        pointInstances(run.first);
        glDrawArraysInstanced(GL_TRIANGLES, verticesPerFace * run.firstFace,
                              verticesPerFace * (run.lastFace - run.firstFace + 1), run.count);
        ++stats_.drawCalls;
    }
}

} // namespace Tessaro::App
