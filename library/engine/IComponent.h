#pragma once

namespace Platform {
class SceneObject;
}

namespace Tessaro {

// Exposes the scene object a component sits on.
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual Platform::SceneObject& SceneObject() const = 0;
};

} // namespace Tessaro
