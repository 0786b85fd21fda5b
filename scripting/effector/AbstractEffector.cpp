/*
 * Raises onStart, runs the derived effect, then schedules onFinish on this component.
 */
#include "scripting/effector/AbstractEffector.h"

#include "library/engine/EngineTools.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Effector {

void AbstractEffector::describe(Platform::Serialization::TypeBuilder<AbstractEffector>& type) {
    type.abstractType()
        .field("onStart", &AbstractEffector::onStart)
        .field("onFinish", &AbstractEffector::onFinish)
        .operation("startEffect", &AbstractEffector::startEffect);
}

void AbstractEffector::startEffect() {
    getOnStart().invoke();
    doEffect();
    // The duration is read after doEffect has run, so an effect may still settle its length there.
    // Each start schedules its own finish: two starts lead to two.
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { getOnFinish().invoke(); }, getEffectDuration());
}

} // namespace Tessaro::Effector
