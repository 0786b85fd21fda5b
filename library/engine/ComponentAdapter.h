#pragma once

#include "library/engine/BehaviourBase.h"
#include "library/engine/IAdapter.h"
#include "platform/Errors.h"
#include "platform/Ref.h"
#include "platform/TypeName.h"

namespace Varnel::Engine {

// Stands for a component of type T on its own object, looked up on first use.
template <class T>
class ComponentAdapter : public Tessaro::BehaviourBase, public Tessaro::IAdapter<T> {
public:
    T& Adapted() override {
        if (T* cached = adaptedComponent.get()) {
            return *cached;
        }
        T* found = sceneObject().template getComponent<T>();
        if (!found) {
            throw Platform::MissingComponentException(Platform::TypeName::fullOf<T>() + " can't be found on " +
                                                      sceneObject().toString() + ".");
        }
        adaptedComponent = Platform::Ref<T>(found);
        return *found;
    }

private:
    Platform::Ref<T> adaptedComponent;
};

} // namespace Varnel::Engine
