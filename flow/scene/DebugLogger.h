#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

#include <string>

namespace Tessaro {

// Writes a fixed line to the log, to trace scene wiring.
class DebugLogger : public BehaviourBase {
public:
    std::string message;

    static void describe(Platform::Serialization::TypeBuilder<DebugLogger>& type);

    // An information line.
    void log();
};

} // namespace Tessaro
