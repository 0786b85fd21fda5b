/*
 * Writes the message set in the scene data to the log whenever the registered operation is called.
 */
#include "flow/scene/DebugLogger.h"

#include "platform/Log.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro {

void DebugLogger::describe(Platform::Serialization::TypeBuilder<DebugLogger>& type) {
    type.field("message", &DebugLogger::message).operation("log", &DebugLogger::log);
}

void DebugLogger::log() {
    // The message is an argument and not the format string, so braces in it are printed as they
    // stand.
    Platform::Log::info("{}", message);
}

} // namespace Tessaro
