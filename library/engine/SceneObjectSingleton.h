#pragma once

#include "platform/Engine.h"
#include "platform/Ref.h"

#include <memory>
#include <string>

namespace Varnel::Engine {

// A plain object paired with one scene object copied from a template in the resources; both live
// across scene loads. T is the subclass itself.
template <class T>
class SceneObjectSingleton {
public:
    virtual ~SceneObjectSingleton() = default;

    // The resources path of the template object.
    virtual std::string ResourcesTemplatePath() const = 0;
    virtual void initialize() {}

    static bool Exists() { return sceneObject_.isAlive(); }

    static T& Instance() {
        if (!Exists()) {
            auto made = std::make_unique<T>();
            Platform::SceneObject& copy = Platform::engine().resources().instantiate(made->ResourcesTemplatePath());
            copy.markSurvivesLoads();
            sceneObject_ = Platform::Ref<Platform::SceneObject>(copy);
            instance_ = std::move(made);
            instance_->initialize();
        }
        return *instance_;
    }

    // The class-wide scene object.
    Platform::SceneObject* SceneObject() const { return sceneObject_.get(); }

private:
    static inline std::unique_ptr<T> instance_;
    static inline Platform::Ref<Platform::SceneObject> sceneObject_;
};

} // namespace Varnel::Engine
