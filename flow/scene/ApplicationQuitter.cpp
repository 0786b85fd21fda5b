/*
 * Registers the quit operation by name, so that a listener set up in scene data can call it, and
 * forwards the call to the engine's application.
 */
#include "flow/scene/ApplicationQuitter.h"

#include "platform/Engine.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void ApplicationQuitter::describe(Platform::Serialization::TypeBuilder<ApplicationQuitter>& type) {
    type.operation("quitApplication", &ApplicationQuitter::quitApplication);
}

void ApplicationQuitter::quitApplication() {
    Platform::engine().application().quit();
}

} // namespace Tessaro
