#pragma once

#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises once, when the component is created.
class AwakeEventModule : public AbstractEventModule {
protected:
    void onCreate() override { raise(); }
};

} // namespace Tessaro::EventModule
