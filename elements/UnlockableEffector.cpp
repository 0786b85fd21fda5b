/*
 * Plays the visible answer to an unlock attempt. onStart() checks the wiring, remembers the
 * authored scales and connects everything by listeners: the unlockable's two events start
 * animations, each animation's values move or scale an object, and its end sets the final pose or
 * starts the next step. The failure chain runs fade-in, hold, fade-out, and can be restarted at
 * any point; the success chain lifts the shackle and, after a delay, shrinks the padlock.
 */
#include "elements/UnlockableEffector.h"

#include "elements/IUnlockable.h"
#include "library/engine/EngineTools.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void UnlockableEffector::describe(Platform::Serialization::TypeBuilder<UnlockableEffector>& type) {
    type.field("lockMesh", &UnlockableEffector::lockMesh)
        .field("lockBowMesh", &UnlockableEffector::lockBowMesh)
        .field("failedMessage", &UnlockableEffector::failedMessage)
        .field("lockBowYOpen", &UnlockableEffector::lockBowYOpen)
        .field("lockScaleFadeOut", &UnlockableEffector::lockScaleFadeOut)
        .field("failedMessageFadeIn", &UnlockableEffector::failedMessageFadeIn)
        .field("failedMessageFadeOut", &UnlockableEffector::failedMessageFadeOut)
        .field("failedMessageDuration", &UnlockableEffector::failedMessageDuration)
        .field("lockFadeOutDelay", &UnlockableEffector::lockFadeOutDelay);
}

void UnlockableEffector::onStart() {
    LevelElementAdapter<ILevelElement>::onStart();
    Adapted().validateAdapterRequired<IUnlockable>(*this);
    // These checks come before the scales are read, because the lines after them use the
    // references directly.
    requireSetting(lockMesh.isAlive(), "lockMesh");
    requireSetting(lockBowMesh.isAlive(), "lockBowMesh");
    requireSetting(failedMessage.isAlive(), "failedMessage");
    // The animated factors multiply these stored scales and not the current ones, so repeated runs
    // do not add up. With a stored scale of 2, a factor of 0.5 gives 1 every time.
    lockInitialScale = lockMesh->transform().localScale();
    noKeyMessageInitialScale = failedMessage->transform().localScale();

    IUnlockable& unlockable = *Adapted().getAdapter<IUnlockable>();
    listeners_ += unlockable.OnTryFailed().addListener(*this, [this] { onTryNoKey(); });
    listeners_ += unlockable.OnTrySucceeded().addListener(*this, [this] { onTryWithKey(); });

    listeners_ += lockBowYOpen.OnValueChanged().addListener(*this, [this](float y) {
        if (Platform::SceneObject* bow = lockBowMesh.get()) {
            bow->transform().setLocalPosition({0.0f, y, 0.0f});
        }
    });
    // The animations stop a little short of their ends; the end poses are set at the ends.
    listeners_ += lockBowYOpen.OnAnimationEnd().addListener(*this, [this] {
        if (Platform::SceneObject* bow = lockBowMesh.get()) {
            bow->transform().setLocalPosition({0.0f, lockBowYOpen.To(), 0.0f});
        }
    });
    listeners_ += lockScaleFadeOut.OnValueChanged().addListener(*this, [this](float factor) {
        if (Platform::SceneObject* lock = lockMesh.get()) {
            lock->transform().setLocalScale(lockInitialScale * factor);
        }
    });
    listeners_ += lockScaleFadeOut.OnAnimationEnd().addListener(*this, [this] {
        if (Platform::SceneObject* lock = lockMesh.get()) {
            lock->setActive(false);
        }
    });

    listeners_ += failedMessageFadeIn.OnValueChanged().addListener(*this, [this](float f) { scaleSign(f); });
    // The hold is counted from the end of the fade-in. Its handle is kept so that a new failure
    // can stop the wait before it starts the shrinking.
    listeners_ += failedMessageFadeIn.OnAnimationEnd().addListener(*this, [this] {
        scaleSign(failedMessageFadeIn.To());
        messageHold_ = Varnel::Engine::EngineTools::executeAfter(
            *this, [this] { failedMessageFadeOut.start(*this); }, failedMessageDuration);
    });
    // Replaces whatever the field held, and does so before the listeners below are attached. A
    // fade-in that ends at 1 after 0.4 s gives a fade-out from 1 to 0 in 0.2 s.
    failedMessageFadeOut =
        Animation::FloatAnimation::linear(failedMessageFadeIn.To(), 0.0f, failedMessageFadeIn.Time() / 2.0f);
    listeners_ += failedMessageFadeOut.OnValueChanged().addListener(*this, [this](float f) { scaleSign(f); });
    // Gone at the end, not left as a speck at the last value the shrinking reported.
    listeners_ += failedMessageFadeOut.OnAnimationEnd().addListener(*this, [this] {
        if (Platform::SceneObject* sign = failedMessage.get()) {
            sign->setActive(false);
        }
    });

    failedMessage->setActive(false);
}

void UnlockableEffector::onTryNoKey() {
    // Each failure shows the sign for the whole time again: an earlier failure's shrinking, waiting
    // or running, would take the new sign away early.
    messageHold_.stop();
    failedMessageFadeOut.stop();
    if (Platform::SceneObject* sign = failedMessage.get()) {
        sign->setActive(true);
    }
    failedMessageFadeIn.start(*this);
}

// The delay counts from the start of the lift, not from its end. With the default 2 s and a lift
// of 0.5 s, the open padlock stands for 1.5 s before it shrinks.
void UnlockableEffector::onTryWithKey() {
    lockBowYOpen.start(*this);
    Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { lockScaleFadeOut.start(*this); }, lockFadeOutDelay);
}

void UnlockableEffector::scaleSign(float factor) {
    if (Platform::SceneObject* sign = failedMessage.get()) {
        sign->transform().setLocalScale(noKeyMessageInitialScale * factor);
    }
}

} // namespace Tessaro::Game
