#pragma once

#include "elements/ILevelElement.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

#include <vector>

namespace Tessaro {

// The top component of an interactive piece. Adapters outside its hierarchy register here.
class LevelElement : public BehaviourBase, public virtual ILevelElement {
public:
    static void describe(Platform::Serialization::TypeBuilder<LevelElement>& type);

    std::vector<Platform::Ref<Platform::Object>>& ExternalAdapters() { return externalAdapters; }

protected:
    // An element must not sit below another one; subclasses extend this and call it first.
    void onStart() override;

    std::vector<Platform::Object*> externalAdapterObjects() override;
    Platform::SceneObject& adapterSearchRoot() override { return sceneObject(); }

private:
    std::vector<Platform::Ref<Platform::Object>> externalAdapters;
};

} // namespace Tessaro
