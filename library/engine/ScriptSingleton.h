#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/TypeName.h"
#include "platform/serialization/Describe.h"

namespace Varnel::Engine {

// A component of which one instance lives for the whole run: the first access adopts the one
// placed in a scene or creates one on a new object, and keeps it across scene loads.
template <class T>
class ScriptSingleton : public Tessaro::BehaviourBase {
public:
    // Each instantiation is registered on its own; the body needs TypeRegistry.h where that happens.
    static void describe(Platform::Serialization::TypeBuilder<ScriptSingleton>& type) { type.abstractType(); }

    static bool Exists() { return instance_ || Platform::engine().findObjectOfType<T>(true) != nullptr; }

    static T& Instance() {
        // The adopted instance answers while it lives; the searches below are for the first access.
        if (T* adopted = instance_.get()) {
            return *adopted;
        }
        Platform::Engine& engine = Platform::engine();
        if (!engine.findObjectOfType<T>(true)) {
            engine.createObject(Platform::TypeName::fullOf<T>()).template addComponent<T>();
        }
        if (!instance_) {
            T* found = engine.findObjectOfType<T>(true);
            instance_ = Platform::Ref<T>(found);
            // Only the singleton's own object lives on: one placed inside a level's tree leaves it,
            // so the rest of the level still goes with the next load.
            Platform::SceneObject& object = found->sceneObject();
            if (object.parent()) {
                object.setParent(nullptr);
            }
            object.markSurvivesLoads();
        }
        return *instance_;
    }

protected:
    // The adopted instance survives scene loads, and a scene loaded later may place one of its
    // own. Such a copy calls this when it comes alive: it destroys itself and answers true, so that
    // only one instance is ever live.
    bool giveWayToAdopted() {
        T* adopted = instance_.get();
        if (!adopted || adopted == this) {
            return false;
        }
        Platform::engine().destroy(*this);
        return true;
    }

private:
    static inline Platform::Ref<T> instance_;
};

} // namespace Varnel::Engine
