#pragma once

#include "library/engine/BehaviourBase.h"

namespace Tessaro {

// The quit button.
class ApplicationQuitter : public BehaviourBase {
public:
    // Asks the platform to end the run after this frame.
    void quitApplication();
};

} // namespace Tessaro
