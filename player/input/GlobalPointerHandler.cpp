/*
 * Listens to one of the global trigger's events and lets through those whose pointer travel the
 * subclass accepts. The subclass picks the event in sourceOf and the limit in accepts; handle
 * joins the two.
 */
#include "player/input/GlobalPointerHandler.h"

#include "platform/serialization/TypeRegistry.h"

#include <glm/glm.hpp>

namespace Tessaro::Input {

void GlobalPointerHandler::describe(Platform::Serialization::TypeBuilder<GlobalPointerHandler>& type) {
    type.abstractType();
}

void GlobalDragHandler::describe(Platform::Serialization::TypeBuilder<GlobalDragHandler>& type) {
    type.field("deltaThreshold", &GlobalDragHandler::deltaThreshold);
}

void GlobalClickHandler::describe(Platform::Serialization::TypeBuilder<GlobalClickHandler>& type) {
    type.field("maxDelta", &GlobalClickHandler::maxDelta);
}

// A press at (0, -5, 0) with the pointer now at (3, -5, 4) gives 5.
float GlobalPointerHandler::worldDistance(const Platform::PointerEventData& data) {
    return glm::length(data.pointerCurrentRaycast.worldPosition - data.pointerPressRaycast.worldPosition);
}

void GlobalPointerHandler::onStart() {
    listener_ =
        sourceOf(GlobalInputTrigger::Instance()).addListener(*this, [this](const Platform::PointerEventData& data) {
            handle(data);
        });
}

void GlobalPointerHandler::handle(const Platform::PointerEventData& data) {
    if (accepts(worldDistance(data))) {
        // Stored before raise, so whatever raise runs can already read this event through
        // getEventData.
        eventData = data;
        raise();
    }
}

} // namespace Tessaro::Input
