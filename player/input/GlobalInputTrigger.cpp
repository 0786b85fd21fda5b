#include "player/input/GlobalInputTrigger.h"

#include "library/engine/Tags.h"
#include "platform/Layers.h"
#include "platform/physics/Collider.h"

namespace Tessaro::Input {

GlobalInputTrigger::PointerEvent& GlobalInputTrigger::OnGlobalDrag() {
    return Platform::createdOnFirstUse(onGlobalDrag);
}

GlobalInputTrigger::PointerEvent& GlobalInputTrigger::OnGlobalClick() {
    return Platform::createdOnFirstUse(onGlobalClick);
}

void GlobalInputTrigger::onCreate() {
    if (giveWayToAdopted()) {
        return; // a second trigger under the level would take drags nobody listens to
    }
    Platform::SceneObject& object = sceneObject();
    Varnel::Engine::TagsExtension::setTag(object, Varnel::Engine::Tags::UI);
    const int layer = Platform::Layers::nameToLayer(LAYER_NAME);
    object.setLayer(layer >= 0 ? layer : Platform::Layers::UI);
    object.transform().setPosition({0.0f, Y_POSITION, 0.0f});
    Platform::Collider* collider = object.getComponent<Platform::Collider>();
    if (!collider) {
        collider = &object.addComponent<Platform::Collider>();
    }
    // A flat square: pointer rays that reach it give points on the plane y = -5.
    collider->setSize(glm::vec3(1.0f, 0.0f, 1.0f) * TRIGGER_SIZE);
    collider->setTrigger(true);
}

void GlobalInputTrigger::onPointerDrag(Platform::PointerEventData& data) {
    if (enabled()) {
        OnGlobalDrag().invoke(data);
    }
}

void GlobalInputTrigger::onPointerClick(Platform::PointerEventData& data) {
    if (enabled()) {
        OnGlobalClick().invoke(data);
    }
}

} // namespace Tessaro::Input
