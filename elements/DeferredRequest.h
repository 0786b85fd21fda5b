#pragma once

#include "library/engine/EngineTools.h"
#include "platform/Component.h"
#include "platform/Routine.h"

#include <functional>
#include <utility>

namespace Tessaro::Game {

// A request that waits on its component until a condition holds (checked once per frame) and then
// runs once. Asking again while one waits adds nothing: a second waiter would fire on some later
// occasion when nobody asked any more (a door reopening after the next time it closes).
class DeferredRequest {
public:
    void request(Platform::Component& owner, std::function<void()> action, std::function<bool()> condition) {
        if (!waiting_.isRunning()) {
            waiting_ = Varnel::Engine::EngineTools::executeWhen(owner, std::move(action), std::move(condition));
        }
    }
    bool isWaiting() const { return waiting_.isRunning(); }
    // Drops a waiting request, for a later request that asks for the opposite.
    void cancel() { waiting_.stop(); }

private:
    Platform::RoutineHandle waiting_;
};

} // namespace Tessaro::Game
