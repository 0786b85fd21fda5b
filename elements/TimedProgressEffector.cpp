/*
 * Connects a timer's events to a slider and two opposite fades. The timer's start and end switch
 * between the fades, its value moves the slider, and the fades' own events scale, show and hide
 * the bar.
 */
#include "elements/TimedProgressEffector.h"

#include "elements/ITimedAdapter.h"
#include "platform/SceneObject.h"
#include "platform/serialization/TypeRegistry.h"

namespace Tessaro::Game {

void TimedProgressEffector::describe(Platform::Serialization::TypeBuilder<TimedProgressEffector>& type) {
    type.field("progressBar", &TimedProgressEffector::progressBar)
        .field("progressFadIn", &TimedProgressEffector::progressFadIn)
        .field("progressFadeOut", &TimedProgressEffector::progressFadeOut);
}

void TimedProgressEffector::onStart() {
    LevelElementAdapter<ILevelElement>::onStart();
    // Must come before the timer is fetched below, where the result is dereferenced without a null
    // test.
    Adapted().validateAdapterRequired<ITimedAdapter>(*this);
    requireSetting(progressBar.isAlive(), "progressBar");
    Platform::SceneObject& bar = progressBar->sceneObject();
    // Taken before any fade has touched the scale, since every later scale is computed from it.
    initialScale = bar.transform().localScale();

    listeners_ += progressFadIn.OnAnimationStart().addListener(*this, [this] {
        if (Platform::Slider* slider = progressBar.get()) {
            slider->sceneObject().setActive(true);
        }
    });
    listeners_ += progressFadIn.OnValueChanged().addListener(*this, [this](float factor) { scaleBar(factor); });
    // The fade-in stops a little short of its end, which an overshooting curve leaves visible.
    listeners_ += progressFadIn.OnAnimationEnd().addListener(*this, [this] { scaleBar(progressFadIn.To()); });
    // Derived from the fade-in, so only that one is configured: 0 to 1 in 0.5 seconds gives 1 to 0
    // in 0.5 seconds.
    progressFadeOut = Animation::FloatAnimation::linear(progressFadIn.To(), progressFadIn.From(), progressFadIn.Time());
    listeners_ += progressFadeOut.OnValueChanged().addListener(*this, [this](float factor) { scaleBar(factor); });
    listeners_ += progressFadeOut.OnAnimationEnd().addListener(*this, [this] {
        if (Platform::Slider* slider = progressBar.get()) {
            slider->sceneObject().setActive(false);
        }
    });

    ITimedAdapter& timer = *Adapted().getAdapter<ITimedAdapter>();
    // The slider gets a fraction: with a Time of 5, a reported value of 4 sets it to 0.8.
    listeners_ += timer.OnTimeChanged().addListener(*this, [this, &timer](float value) {
        if (Platform::Slider* slider = progressBar.get()) {
            // A timer of no time has nothing left to show.
            slider->setValue(timer.Time() > 0.0f ? value / timer.Time() : 0.0f);
        }
    });
    // Each fade stops the other: a fade-out still running would hide the bar of a new run.
    listeners_ += timer.OnTimeStart().addListener(*this, [this] {
        progressFadeOut.stop();
        progressFadIn.start(*this);
    });
    listeners_ += timer.OnTimeEnd().addListener(*this, [this] {
        progressFadIn.stop();
        progressFadeOut.start(*this);
    });

    // Hidden until the first run, whose fade-in activates it again.
    bar.setActive(false);
}

void TimedProgressEffector::scaleBar(float factor) {
    if (Platform::Slider* slider = progressBar.get()) {
        slider->sceneObject().transform().setLocalScale(initialScale * factor);
    }
}

} // namespace Tessaro::Game
