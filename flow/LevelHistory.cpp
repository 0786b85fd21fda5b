/*
 * Records a level's start state, frame durations and inputs, and cuts that record short to make an
 * undo. levelLoaded opens a history, frameRan and the add methods extend it, and takeUndo copies
 * the part before the last run-starting drag and leaves the start in expected_ for the reload.
 * Inputs are placed by counting frames from loadFrame_, so the record holds only while no frame is
 * skipped. Without a start_ the recording methods do nothing.
 */
#include "flow/LevelHistory.h"

#include "library/CollectionExtension.h"
#include "library/tools/CommonTools.h"
#include "platform/Engine.h"

#include <algorithm>

namespace Tessaro::Game {

void LevelHistory::levelLoaded(Platform::Engine& engine, const std::string& scene) {
    Platform::Time& time = engine.time();
    if (expected_ && expected_->scene == scene) {
        Varnel::Tools::CommonTools::random() = expected_->common;
        Varnel::CollectionExtension::random() = expected_->collection;
        time.setPhysicsClock(expected_->physicsClock);
        start_ = std::move(expected_);
    } else {
        start_ = Start{scene, Varnel::Tools::CommonTools::random(), Varnel::CollectionExtension::random(),
                       time.physicsClock()};
    }
    // A moved-from optional still counts as holding a value, so the reset is needed after a match
    // too. After a mismatch it drops a start that was kept for another scene.
    expected_.reset();
    loadFrame_ = time.frameCount();
    frames_.clear();
    inputs_.clear();
}

void LevelHistory::clear() {
    start_.reset();
    expected_.reset();
    frames_.clear();
    inputs_.clear();
}

// Must run exactly once per counted frame: with a load at count 100 and 3 frames held, the next
// call has to see 104. A second call at the same count ends the history just as a gap does.
void LevelHistory::frameRan(Platform::Engine& engine) {
    if (!start_) {
        return;
    }
    const Platform::Time& time = engine.time();
    // A frame missed (the recorder was off for a while) would shift every later input in a replay.
    if (time.frameCount() != loadFrame_ + frames_.size() + 1) {
        clear();
        return;
    }
    frames_.push_back(time.unscaledDeltaTime());
}

// With a load at count 100, a counter of 104 gives 4 between frames, but 3 inside the frame under
// way, which is not yet complete.
std::uint64_t LevelHistory::nextFrame(Platform::Engine& engine, bool& inFrame) const {
    inFrame = engine.inFrame();
    // Inside a frame the frame counter already counts the frame under way.
    return engine.time().frameCount() - loadFrame_ - (inFrame ? 1 : 0);
}

void LevelHistory::addDrag(Platform::Engine& engine, const Platform::PointerEventData& data, bool startedRun) {
    if (!start_) {
        return;
    }
    Input input;
    input.kind = InputKind::Drag;
    input.frame = nextFrame(engine, input.inFrame);
    input.startedRun = startedRun;
    // Pointer fields not copied here keep their defaults in a replay.
    input.drag.pointerId = data.pointerId;
    input.drag.position = data.position;
    input.drag.delta = data.delta;
    input.drag.pressPosition = data.pressPosition;
    input.drag.pressTime = data.pressTime;
    input.drag.pointerPressRaycast.worldPosition = data.pointerPressRaycast.worldPosition;
    input.drag.pointerPressRaycast.worldNormal = data.pointerPressRaycast.worldNormal;
    input.drag.pointerPressRaycast.distance = data.pointerPressRaycast.distance;
    input.drag.pointerCurrentRaycast.worldPosition = data.pointerCurrentRaycast.worldPosition;
    input.drag.pointerCurrentRaycast.worldNormal = data.pointerCurrentRaycast.worldNormal;
    input.drag.pointerCurrentRaycast.distance = data.pointerCurrentRaycast.distance;
    input.drag.dragging = data.dragging;
    inputs_.push_back(std::move(input));
}

void LevelHistory::addLevelInput(Platform::Engine& engine, InputKind kind) {
    if (!start_) {
        return;
    }
    Input input;
    input.kind = kind;
    input.frame = nextFrame(engine, input.inFrame);
    inputs_.push_back(std::move(input));
}

bool LevelHistory::canUndo() const {
    return start_ && std::any_of(inputs_.begin(), inputs_.end(), [](const Input& input) { return input.startedRun; });
}

std::optional<LevelHistory::Replay> LevelHistory::takeUndo() {
    if (!canUndo()) {
        return std::nullopt;
    }
    const auto last =
        std::find_if(inputs_.rbegin(), inputs_.rend(), [](const Input& input) { return input.startedRun; });
    const Input& target = *last;
    Replay replay{*start_, {}, {}};
    // A drag at frame 25 keeps the 25 durations numbered 0 to 24. The minimum keeps the copy
    // inside the recorded range.
    const std::size_t frames = std::min<std::size_t>(target.frame, frames_.size());
    replay.frames.assign(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(frames));
    // What came inside the frame of a drag given inside a frame cannot be given without running that
    // frame, which the drag was part of; what came before it can.
    for (auto input = inputs_.begin(); input != last.base() - 1; ++input) {
        if (input->frame < target.frame || (input->frame == target.frame && !input->inFrame)) {
            replay.inputs.push_back(*input);
        }
    }
    // The history itself stays untouched until the reload, so asking again before then gives the
    // same replay.
    expected_ = start_;
    return replay;
}

} // namespace Tessaro::Game
