/*
 * Connects renderers to their engine's index and gives primitive meshes their world box. Joining
 * records the engine, and the setters use that record to report a new mesh or colour; a value
 * equal to the old one reports nothing.
 */
#include "platform/rendering/Renderer.h"

#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/rendering/RendererIndex.h"
#include "platform/serialization/TypeRegistry.h"

namespace Platform {

void Renderer::describe(Serialization::TypeBuilder<Renderer>& type) {
    type.abstractType();
}

void MeshRenderer::describe(Serialization::TypeBuilder<MeshRenderer>& type) {
    type.property("mesh", &MeshRenderer::mesh, &MeshRenderer::setMesh)
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor);
}

void Renderer::joinPasses(Engine& engine, bool joined) {
    RendererIndex& index = engine.service<RendererIndex>();
    if (joined) {
        indexedBy_ = &engine;
        index.add(*this);
    } else {
        index.remove(*this);
        indexedBy_ = nullptr;
    }
}

void Renderer::reportChange() {
    // Fields set before the renderer joins have nobody to tell: add reads the box when it does.
    if (indexedBy_ && indexEntry_ != 0) {
        indexedBy_->service<RendererIndex>().changed(*this);
    }
}

void MeshRenderer::setMesh(PrimitiveMesh mesh) {
    if (mesh_ != mesh) {
        mesh_ = mesh;
        reportChange();
    }
}

void MeshRenderer::setColor(const glm::vec4& color) {
    if (color_ != color) {
        color_ = color;
        reportChange();
    }
}

Bounds MeshRenderer::bounds() const {
    // Every primitive fits the unit cube around the object's origin (a plane is flat in y).
    const glm::mat4& world = transform().localToWorldMatrix();
    glm::vec3 half(0.5f, mesh_ == PrimitiveMesh::Plane ? 0.0f : 0.5f, mesh_ == PrimitiveMesh::Quad ? 0.0f : 0.5f);
    glm::vec3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis adds its absolute reach, so the box holds the shape however it is turned. A
        // cube scaled by 2 and turned 45 degrees about y gets x and z extents of about 1.41.
        extents += glm::abs(glm::vec3(world[axis])) * half[axis];
    }
    return {glm::vec3(world[3]), extents};
}

} // namespace Platform
