#include "player/input/GlobalPointerHandler.h"

#include <glm/glm.hpp>

namespace Tessaro::Input {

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
        eventData = data;
        raise();
    }
}

} // namespace Tessaro::Input
