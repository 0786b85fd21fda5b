#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/ScrollView.h"
#include "ui/menu/Orientation.h"

namespace Tessaro::UI {

// Turns the scroll view on its object into a paged list: a swipe moves one page, with an eased
// animation, and the view moves only when this moves it (its own dragging and inertia are switched
// off at creation). The pages are the children of the view's content. A swipe is taken when the
// pointer moves faster than swipeSpeedSensitivity along the axis (screen pixels per second since
// the press); swipes during a page animation are ignored.
class ScrollSnap : public BehaviourBase {
public:
    float animationTime = 0.25f;
    Orientation orientation = Orientation::Horizontal;
    float swipeSpeedSensitivity = 0.1f;
    Platform::Ref<Platform::ScrollView> scrollRect;
    bool locked = false;

    static void describe(Platform::Serialization::TypeBuilder<ScrollSnap>& type);

    void onPointerDrag(Platform::PointerEventData& data) override;
    // The page showing now, from the view's normalized position (halves go to the even page).
    int currentPage() const;
    int pageCount() const;

protected:
    void onCreate() override;

private:
    float position() const;
    void setPosition(float value);

    Platform::RoutineHandle animation_;
    Platform::RoutineHandle unlock_;
};

} // namespace Tessaro::UI
