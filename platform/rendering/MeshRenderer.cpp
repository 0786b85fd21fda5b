#include "platform/rendering/Renderer.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/rendering/VisibilitySystem.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Renderer::describe(Serialization::TypeBuilder<Renderer>& type) {
    type.abstractType();
}

void MeshRenderer::describe(Serialization::TypeBuilder<MeshRenderer>& type) {
    type.property("mesh", &MeshRenderer::mesh, &MeshRenderer::setMesh)
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor);
}

void Renderer::onEnabled() {
    if (Engine* engine = Engine::currentOrNull()) {
        if (VisibilitySystem* visibility = engine->findSystem<VisibilitySystem>()) {
            visibility->add(*this);
        }
    }
}

Bounds MeshRenderer::bounds() const {
    // Every primitive fits the unit cube around the object's origin (a plane is flat in y).
    const glm::mat4& world = transform().localToWorldMatrix();
    glm::vec3 half(0.5f, mesh_ == PrimitiveMesh::Plane ? 0.0f : 0.5f, mesh_ == PrimitiveMesh::Quad ? 0.0f : 0.5f);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        extents += glm::abs(glm::vec3(world[axis])) * half[axis];
    }
    return {glm::vec3(world[3]), extents};
}

} // namespace Platform
