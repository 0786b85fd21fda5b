#pragma once

#include "library/engine/BehaviourBase.h"

#include <string>

namespace Tessaro {

// Writes a fixed line to the log, to trace scene wiring.
class DebugLogger : public BehaviourBase {
public:
    std::string message;

    // An information line.
    void log();
};

} // namespace Tessaro
