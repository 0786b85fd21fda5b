/*
 * Turns contacts with a piece into calls of its unlock(). Each contact is resolved to one object
 * by toucherOf(), which is looked up among the touchers already seen in the current physics step,
 * and only a new one goes on to the attempt.
 */
#include "elements/UnlockableCollisionInteractor.h"

#include "elements/IUnlockable.h"
#include "platform/Engine.h"
#include "player/EngineClassesExtension.h"

#include <algorithm>

namespace Tessaro::Game {

namespace {
// Who touched: its level element, else its body, else the bare collider.
Platform::Object* toucherOf(const Platform::Collision& collision) {
    if (ILevelElement* element = EngineClassesExtension::getOtherLevelElement(&collision)) {
        return dynamic_cast<Platform::Object*>(element);
    }
    if (Platform::RigidBody* body = collision.rigidBody.get()) {
        return body;
    }
    return collision.collider.get();
}
} // namespace

void UnlockableCollisionInteractor::onStart() {
    LevelElementAdapter<ILevelElement>::onStart();
    Adapted().validateAdapterRequired<IUnlockable>(*this);
}

void UnlockableCollisionInteractor::onContactBegin(const Platform::Collision& collision) {
    const std::uint64_t step = Platform::engine().time().physicsStepCount();
    // The list is valid for one step count; the first contact of another step empties it, so the
    // same toucher can try again.
    if (step != step_) {
        step_ = step;
        touchersThisStep_.clear();
    }
    // A contact that resolves to no object skips the duplicate check and still makes an attempt.
    if (Platform::Object* toucher = toucherOf(collision)) {
        const Platform::Ref<Platform::Object> ref(toucher);
        if (std::find(touchersThisStep_.begin(), touchersThisStep_.end(), ref) != touchersThisStep_.end()) {
            return;
        }
        touchersThisStep_.push_back(ref);
    }
    if (IUnlockable* unlockable = Adapted().getAdapter<IUnlockable>()) {
        unlockable->unlock();
    }
}

} // namespace Tessaro::Game
