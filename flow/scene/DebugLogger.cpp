#include "flow/scene/DebugLogger.h"

#include "platform/Log.h"

namespace Tessaro {

void DebugLogger::log() {
    Platform::Log::info("{}", message);
}

} // namespace Tessaro
