#pragma once

#include "library/engine/BehaviourBase.h"
#include "library/engine/IAdapter.h"
#include "library/tools/CommonTools.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"

namespace Varnel::Engine {

// A component that stands for another one set in the scene.
template <class T>
class AdapterBehaviour : public Tessaro::BehaviourBase, public Tessaro::IAdapter<T> {
public:
    Platform::Ref<T> adapted;

    // Each instantiation is registered on its own; the body needs TypeRegistry.h where that happens.
    static void describe(Platform::Serialization::TypeBuilder<AdapterBehaviour>& type) {
        type.abstractType().field("adapted", &AdapterBehaviour::adapted);
    }

    T& Adapted() override {
        if (T* target = adapted.get()) {
            return *target;
        }
        Tools::CommonTools::throwException<Platform::MissingReferenceException>(*this,
                                                                                "no object for adaption provided.");
    }
};

} // namespace Varnel::Engine
