#pragma once

#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises once, before the component's first frame.
class StartEventModule : public AbstractEventModule {
protected:
    void onStart() override { raise(); }
};

} // namespace Tessaro::EventModule
