#pragma once

#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "scripting/eventmodule/AbstractEventModule.h"

namespace Tessaro::EventModule {

// Raises after `time` seconds of game time, again and again with `loop`. Each timer is a routine
// of this component: it ends with the object's deactivation or the component's destruction, not
// when the component is merely disabled.
class TimeEventModule : public AbstractEventModule {
public:
    float time = 0.0f;
    bool loop = false;
    bool startOnStart = false;
    bool invokeOnStart = false;

    static void describe(Platform::Serialization::TypeBuilder<TimeEventModule>& type);

    // One more independent timer; earlier ones keep running.
    void startTime();

protected:
    void onStart() override;

private:
    Platform::Routine timer();
};

} // namespace Tessaro::EventModule
