#include "elements/DestroyByTime.h"

#include "library/engine/EngineTools.h"
#include "platform/Engine.h"

namespace Tessaro::Game {

void DestroyByTime::onStart() {
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { Platform::engine().destroy(sceneObject()); }, lifetime);
}

} // namespace Tessaro::Game
