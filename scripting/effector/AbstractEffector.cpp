#include "scripting/effector/AbstractEffector.h"

#include "library/engine/EngineTools.h"

namespace Tessaro::Effector {

void AbstractEffector::startEffect() {
    getOnStart().invoke();
    doEffect();
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { getOnFinish().invoke(); }, getEffectDuration());
}

} // namespace Tessaro::Effector
