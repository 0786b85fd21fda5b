/*
 * Registers what all bridges share in scene data: four events, the state and two operations.
 */
#include "elements/Bridge.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void Bridge::describe(Platform::Serialization::TypeBuilder<Bridge>& type) {
    // Registered as abstract, since Bridge itself gives no body for toCrossable or toUncrossable.
    type.abstractType()
        .field("onStartToUncrossable", &Bridge::onStartToUncrossable)
        .field("onUncrossable", &Bridge::onUncrossable)
        .field("onStartToCrossable", &Bridge::onStartToCrossable)
        .field("onCrossable", &Bridge::onCrossable)
        .field("initialState", &Bridge::initialState)
        .operation("toCrossable", &Bridge::toCrossable)
        .operation("toUncrossable", &Bridge::toUncrossable);
}

} // namespace Tessaro::Game
