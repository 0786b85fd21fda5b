#include "flow/scene/ApplicationQuitter.h"

#include "platform/Engine.h"

namespace Tessaro {

void ApplicationQuitter::quitApplication() {
    Platform::engine().application().quit();
}

} // namespace Tessaro
