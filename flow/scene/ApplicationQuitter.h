#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/serialization/Describe.h"

namespace Tessaro {

// The quit button.
class ApplicationQuitter : public BehaviourBase {
public:
    static void describe(Platform::Serialization::TypeBuilder<ApplicationQuitter>& type);

    // Asks the platform to end the run after this frame.
    void quitApplication();
};

} // namespace Tessaro
