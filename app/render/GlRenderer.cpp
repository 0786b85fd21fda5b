#include "app/render/GlRenderer.h"

#include "app/render/DriverAllocations.h"
#include "app/render/PrimitiveGeometry.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

#include <glm/gtc/type_ptr.hpp>

namespace Tessaro::App {

namespace {

const char* const vertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// Half of the light is ambient, so faces turned away from the sun still read as their colour.
const char* const fragmentShader = R"(
precision mediump float;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uLightDirection;
layout(location = 0) out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(uColor.rgb * (0.5 + 0.5 * diffuse), uColor.a);
}
)";

// The sun: from above, a little from the left and from behind the usual camera.
const glm::vec3 sunDirection = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));

} // namespace

GlRenderer::GlRenderer() {
    const DriverAllocations driver;
    program_ = std::make_unique<GlShaderProgram>(vertexShader, fragmentShader);
    modelViewProjection_ = program_->uniform("uModelViewProjection");
    normalMatrix_ = program_->uniform("uNormalMatrix");
    color_ = program_->uniform("uColor");
    lightDirection_ = program_->uniform("uLightDirection");
    for (int i = 0; i < meshCount; ++i) {
        const std::vector<float> vertices = PrimitiveGeometry::build(static_cast<Platform::PrimitiveMesh>(i));
        Mesh& mesh = meshes_[static_cast<size_t>(i)];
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
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
        mesh.vertexCount = static_cast<GLsizei>(vertices.size() / PrimitiveGeometry::floatsPerVertex);
    }
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.buffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
}

void GlRenderer::draw(Platform::Engine& engine, glm::ivec2 targetSize) {
    const DriverAllocations driver; // the first draw makes the driver's shader variants
    drawCalls_ = 0;
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, targetSize.x, targetSize.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Platform::Camera* camera = Platform::Camera::main();
    if (!camera) {
        return;
    }
    const glm::ivec4 rect(camera->pixelRect());
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glEnable(GL_SCISSOR_TEST);
    const glm::vec4 background = camera->backgroundColor;
    glClearColor(background.x, background.y, background.z, background.w);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Planes and quads are seen from both sides, and a mirrored scale flips winding: no culling.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    glUniform3fv(lightDirection_, 1, glm::value_ptr(sunDirection));

    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->viewMatrix();
    for (Platform::MeshRenderer* renderer : engine.findObjectsOfType<Platform::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled() || !camera->isVisible(renderer->bounds())) {
            continue;
        }
        const glm::mat4& model = renderer->transform().localToWorldMatrix();
        const glm::mat4 modelViewProjection = viewProjection * model;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const glm::vec4 color = renderer->color();
        glUniformMatrix4fv(modelViewProjection_, 1, GL_FALSE, glm::value_ptr(modelViewProjection));
        glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(color_, 1, glm::value_ptr(color));
        const Mesh& mesh = meshes_[static_cast<size_t>(renderer->mesh())];
        glBindVertexArray(mesh.vertexArray);
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
        ++drawCalls_;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Tessaro::App
