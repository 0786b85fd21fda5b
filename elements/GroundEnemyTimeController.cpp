/*
 * Drives the enemy through a cycle of one-shot waits linked by the enemy's own events. OnRaised
 * schedules the shot and the sinking, OnSunken turns the enemy and schedules the next rise, so
 * travel time adds to the configured times. With the defaults, the shot comes 1 second and the
 * sinking 4 seconds after arrival.
 */
#include "elements/GroundEnemyTimeController.h"

#include "library/tools/CommonTools.h"
#include "platform/Errors.h"
#include "platform/serialization/TypeRegistry.h"

#include <algorithm>
#include <utility>

namespace Tessaro::Game {

namespace {

// The action is taken by value so that the coroutine owns it across the wait; a reference could
// dangle once the caller returns.
Platform::Routine afterSeconds(double delay, std::function<void()> action) {
    co_await Platform::Wait::seconds(delay);
    action();
}

} // namespace

void GroundEnemyTimeController::describe(Platform::Serialization::TypeBuilder<GroundEnemyTimeController>& type) {
    type.field("upTime", &GroundEnemyTimeController::upTime)
        .field("downTime", &GroundEnemyTimeController::downTime)
        .field("fireDelay", &GroundEnemyTimeController::fireDelay)
        .field("startDelay", &GroundEnemyTimeController::startDelay)
        .field("directions", &GroundEnemyTimeController::directions);
}

void GroundEnemyTimeController::onStart() {
    LevelElementAdapter<GroundEnemy>::onStart();
    // With upTime 4 and fireDelay 5 the sinking would be requested before the shot, and the enemy
    // fires only while raised. Equal values pass.
    if (upTime < fireDelay) {
        Varnel::Tools::CommonTools::throwException<Platform::ArgumentException>(
            *this, "Fire Delay can't be higher than up time.");
    }
    // Returning here leaves the iterator unset and the listeners unconnected, so faceNextDirection
    // never runs without an iterator.
    if (directions.empty()) {
        return;
    }
    directionsIterator.emplace(directions);
    GroundEnemy& enemy = Adapted();
    enemyListeners_ += enemy.OnRaised().addListener(*this, [this] { onRaised(); });
    enemyListeners_ += enemy.OnSunken().addListener(*this, [this] { onSunken(); });
    // Turned before the first rise, as onSunken does for later ones, so the enemy changes its
    // facing while down.
    faceNextDirection();
    after(startDelay, [this] { Adapted().raise(); });
}

void GroundEnemyTimeController::onDestroyed() {
    LevelElementAdapter<GroundEnemy>::onDestroyed();
    enemyListeners_.disconnectAll();
}

void GroundEnemyTimeController::onRaised() {
    // The shot is asked for first: with fireDelay equal to upTime it still goes out, as the last
    // thing the enemy does before it sinks.
    after(fireDelay, [this] { Adapted().fireProjectile(); });
    after(upTime, [this] { Adapted().sink(); });
}

void GroundEnemyTimeController::onSunken() {
    faceNextDirection();
    after(downTime, [this] { Adapted().raise(); });
}

void GroundEnemyTimeController::faceNextDirection() {
    directionsIterator->moveNext();
    Adapted().setDirection(directionsIterator->current());
}

void GroundEnemyTimeController::after(float delay, std::function<void()> action) {
    // A negative delay counts as zero.
    startRoutine(afterSeconds(std::max(delay, 0.0f), std::move(action)));
}

} // namespace Tessaro::Game
