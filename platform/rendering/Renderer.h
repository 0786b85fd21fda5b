#pragma once

#include "platform/Bounds.h"
#include "platform/Component.h"
#include "platform/serialization/Describe.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace Platform {

// Something drawn for an object. Visibility is worked out once per frame against the cameras. While
// enabled it is in its engine's RendererIndex, which the visibility pass and the draw lists read.
class Renderer : public Component {
public:
    static void describe(Serialization::TypeBuilder<Renderer>& type);

    // The world box of what is drawn.
    virtual Bounds bounds() const = 0;
    bool isVisible() const { return visible_; }

protected:
    void joinPasses(Engine& engine, bool joined) final;
    // Tells the index the box or the look changed (the transform reports its own moves).
    void reportChange();

private:
    friend class VisibilitySystem;
    friend class RendererIndex;
    bool visible_ = false;
    std::uint32_t indexEntry_ = 0;
    Engine* indexedBy_ = nullptr;
};

enum class PrimitiveMesh { Cube = 0, Sphere = 1, Cylinder = 2, Plane = 3, Quad = 4 };

// A primitive mesh in one colour: the unit shape scaled by the object's transform.
class MeshRenderer : public Renderer {
public:
    static void describe(Serialization::TypeBuilder<MeshRenderer>& type);

    PrimitiveMesh mesh() const { return mesh_; }
    void setMesh(PrimitiveMesh mesh);
    glm::vec4 color() const { return color_; }
    void setColor(const glm::vec4& color);
    Bounds bounds() const override;

private:
    PrimitiveMesh mesh_ = PrimitiveMesh::Cube;
    glm::vec4 color_{1.0f};
};

} // namespace Platform
