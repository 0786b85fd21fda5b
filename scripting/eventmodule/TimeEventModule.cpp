#include "scripting/eventmodule/TimeEventModule.h"

namespace Tessaro::EventModule {

void TimeEventModule::onStart() {
    if (invokeOnStart) {
        raise();
    }
    if (startOnStart) {
        startTime();
    }
}

void TimeEventModule::startTime() {
    startRoutine(timer());
}

Platform::Routine TimeEventModule::timer() {
    // time and loop are read afresh each cycle, so a change applies from the next wait.
    do {
        co_await Platform::Wait::seconds(time);
        raise();
    } while (loop);
}

} // namespace Tessaro::EventModule
