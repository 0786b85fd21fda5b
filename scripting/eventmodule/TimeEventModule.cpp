#include "scripting/eventmodule/TimeEventModule.h"

#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::EventModule {

void TimeEventModule::describe(Platform::Serialization::TypeBuilder<TimeEventModule>& type) {
    type.field("time", &TimeEventModule::time)
        .field("loop", &TimeEventModule::loop)
        .field("startOnStart", &TimeEventModule::startOnStart)
        .field("invokeOnStart", &TimeEventModule::invokeOnStart)
        .operation("startTime", &TimeEventModule::startTime);
}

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
