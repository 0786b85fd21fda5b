/*
 * Turns drags into page changes by animating the scroll view's normalized position between evenly
 * spaced stops. A drag has to pass the lock, the speed test and the page bounds before anything
 * moves; then the view is locked, the animation writes the position through setPosition, and a
 * timer of the same length unlocks it. Pages are counted afresh from the content's children each
 * time, so adding or removing children changes the spacing of the stops.
 */
#include "ui/menu/ScrollSnap.h"

#include "library/engine/EngineTools.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"
#include "platform/Errors.h"
#include "platform/input/PointerEventData.h"
#include "platform/serialization/TypeRegistry.h"
#include "platform/ui/RectTransform.h"
#include "scripting/animation/ValueAnimation.h"

#include <cmath>

namespace Tessaro::UI {

void ScrollSnap::describe(Platform::Serialization::TypeBuilder<ScrollSnap>& type) {
    type.field("animationTime", &ScrollSnap::animationTime)
        .field("orientation", &ScrollSnap::orientation)
        .field("swipeSpeedSensitivity", &ScrollSnap::swipeSpeedSensitivity);
}

void ScrollSnap::onCreate() {
    Platform::ScrollView* view = sceneObject().getComponent<Platform::ScrollView>();
    if (!view) {
        Varnel::Tools::CommonTools::throwException<Platform::MissingComponentException>(
            this, sceneObject().name() + " has no scroll view");
    }
    scrollRect = Platform::Ref<Platform::ScrollView>(view);
    // With both axes and inertia off, the view does not compete with the animation for the
    // position.
    view->horizontal = false;
    view->vertical = false;
    view->inertia = false;
}

// Gives 0 when the view or its content is missing, which the callers treat like a list too short
// to move.
int ScrollSnap::pageCount() const {
    const Platform::ScrollView* view = scrollRect.get();
    const Platform::RectTransform* content = view ? view->content.get() : nullptr;
    return content ? static_cast<int>(content->sceneObject().childCount()) : 0;
}

// Uses scrollRect unchecked: currentPage calls this only after counting at least two pages, which
// needs a live view.
float ScrollSnap::position() const {
    const glm::vec2 at = scrollRect->NormalizedPosition();
    return orientation == Orientation::Horizontal ? at.x : at.y;
}

void ScrollSnap::setPosition(float value) {
    if (Platform::ScrollView* view = scrollRect.get()) {
        orientation == Orientation::Horizontal ? view->setHorizontalNormalizedPosition(value)
                                               : view->setVerticalNormalizedPosition(value);
    }
}

int ScrollSnap::currentPage() const {
    const int pages = pageCount();
    if (pages < 2) {
        return 0;
    }
    // Pages sit at multiples of step, from 0 to 1. With three pages step is 0.5, so position 0.25
    // gives 0.5 and rounds to page 0, while 0.75 gives 1.5 and rounds to page 2.
    const float step = 1.0f / static_cast<float>(pages - 1);
    // Half a page goes to the even one, as banks round.
    return static_cast<int>(std::nearbyint(position() / step));
}

void ScrollSnap::onPointerDrag(Platform::PointerEventData& data) {
    const float delta = orientation == Orientation::Horizontal ? data.delta.x : data.delta.y;
    if (locked || !scrollRect) {
        return;
    }
    // Speed over the gesture so far: the press's time stamp alone would make swipes ever harder to
    // take the longer the game has run. A move in the press's own frame counts as fast.
    const double elapsed = Platform::engine().time().unscaledTime() - data.pressTime;
    const double speed = elapsed > 0.0 ? std::abs(delta) / elapsed : (delta != 0.0f ? INFINITY : 0.0);
    // Written as a negated comparison so that a speed that is not a number is refused as well.
    if (!(speed >= swipeSpeedSensitivity)) {
        return;
    }
    const int pages = pageCount();
    if (pages < 2) {
        return; // one page or none: nowhere to go
    }
    const float step = 1.0f / static_cast<float>(pages - 1);
    const int current = currentPage();
    // A positive delta goes to the previous page and a negative one to the next. On page 1 of
    // four, a delta of -12 gives target 2 and animates from about 0.33 to 0.67; on page 3 the
    // target would be 4 and the swipe is dropped.
    const int target = current - (delta > 0.0f ? 1 : delta < 0.0f ? -1 : 0);
    if (target < 0 || target >= pages || target == current) {
        return;
    }
    // Set only once the swipe is accepted, so a refused drag never blocks the next one.
    locked = true;
    Animation::ValueAnimation animation = Animation::ValueAnimation::easeInOutAnimation(
        static_cast<float>(current) * step, static_cast<float>(target) * step, animationTime);
    const Platform::Ref<ScrollSnap> self(this);
    animation.addOnValueChanged([self](float value) {
        if (ScrollSnap* snap = self.get()) {
            snap->setPosition(value);
        }
    });
    unlock_.stop();
    unlock_ = Varnel::Engine::EngineTools::executeAfter(
        *this, [this] { locked = false; }, animationTime);
    animation_ = animation.play(*this);
}

} // namespace Tessaro::UI
