#pragma once

#include "elements/IFireable.h"
#include "library/engine/BehaviourBase.h"
#include "platform/Event.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace TestSupport {

// Stands in for the projectiles: a fireable piece of its own that remembers its shot.
class StandInShot : public Tessaro::BehaviourBase, public Tessaro::IFireable {
public:
    Platform::SceneEvent<>& OnFired() override { return onFired_; }
    glm::vec3 FireDirection() const override { return direction_; }
    float FireVelocity() const override { return velocity_; }
    void fire(glm::vec3 direction, float velocity) override {
        direction_ = direction;
        velocity_ = velocity;
        firedFrom = transform().position();
        ++shots;
        onFired_.invoke();
    }

    glm::vec3 firedFrom{0.0f};
    int shots = 0;

    // Registers `path` as a template making one of these on an object named "Shot".
    static void registerTemplate(Platform::Resources& resources, const std::string& path) {
        resources.registerTemplate(path, [](Platform::Scene& scene) -> Platform::SceneObject& {
            Platform::SceneObject& shot = scene.createObject("Shot");
            shot.addComponent<StandInShot>();
            return shot;
        });
    }

protected:
    std::vector<Platform::Object*> externalAdapterObjects() override { return {}; }
    Platform::SceneObject& adapterSearchRoot() override { return sceneObject(); }

private:
    Platform::SceneEvent<> onFired_;
    glm::vec3 direction_{0.0f};
    float velocity_ = 0.0f;
};

} // namespace TestSupport
