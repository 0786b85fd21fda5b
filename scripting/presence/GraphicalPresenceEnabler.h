/*
 * Collects the mesh renderers afresh on each presence change and gives each the new state, so
 * children added since the last change are included.
 */
#pragma once

#include "platform/rendering/Renderer.h"
#include "platform/serialization/Describe.h"
#include "scripting/presence/Enabler.h"
#include "scripting/presence/PresenceSwitch.h"

namespace Tessaro {

// Shows or hides an object's mesh renderers (and its children's) together.
class GraphicalPresenceEnabler : public Enabler {
public:
    bool includeChildren = true;
    // Renderers listed here keep their own flag, whichever way the presence is switched.
    std::vector<Platform::Ref<Platform::MeshRenderer>> meshRendererExclusions;

    static void describe(Platform::Serialization::TypeBuilder<GraphicalPresenceEnabler>& type);

    std::vector<Platform::MeshRenderer*> getMeshRenderes() const {
        return presenceComponents(sceneObject(), includeChildren, meshRendererExclusions);
    }
    void doOnEnabledChange() override {
        for (Platform::MeshRenderer* renderer : getMeshRenderes()) {
            // The qualified call runs Component's own setter, even if a derived class declares
            // another setEnabled.
            renderer->Component::setEnabled(enabled);
        }
    }
};

} // namespace Tessaro
