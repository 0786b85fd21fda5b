/*
 * Carries out an undo by loading the level again and running its recorded frames in one go.
 * runPending takes the request between frames, finds or adds the system and hands the recording to
 * play. Inputs go out through giveDue, called by play before a frame and by dispatchPointerEvents
 * inside it. Both callers share next_ and frame_, so no input is given twice and the recorded
 * order holds.
 */
#include "app/LevelReplay.h"

#include "app/SdlAudioOutput.h"
#include "flow/GameController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "player/PlayerController.h"

#include <chrono>

namespace Tessaro::App {

namespace {

using Game::GameController;
using Game::LevelHistory;

void give(const LevelHistory::Input& input) {
    GameController& controller = GameController::getInstance();
    switch (input.kind) {
    case LevelHistory::InputKind::Drag:
        // A drag is dropped when there is no player or it has no PlayerController.
        if (Platform::SceneObject* player = controller.getPlayer()) {
            if (auto* character = player->getComponent<Game::Player::PlayerController>()) {
                character->onDrag(input.drag);
            }
        }
        break;
    case LevelHistory::InputKind::Pause:
        controller.pauseCurrentLevel();
        break;
    case LevelHistory::InputKind::Resume:
        controller.resumeCurrentLevel();
        break;
    }
}

// Keeps the sounds the replay makes off the device, for as long as it lives.
class MutedDevice {
public:
    MutedDevice() {
        Platform::AudioSystem* audio = Platform::AudioSystem::find();
        // Stays null without an audio system or with another backend; both ends of the guard then
        // do nothing.
        output_ = audio ? dynamic_cast<SdlAudioOutput*>(&audio->backend()) : nullptr;
        if (output_) {
            output_->setNewVoicesMuted(true);
        }
    }
    ~MutedDevice() {
        if (output_) {
            output_->setNewVoicesMuted(false);
        }
    }
    // A copy's destructor would unmute the device while the first guard still lives.
    MutedDevice(const MutedDevice&) = delete;
    MutedDevice& operator=(const MutedDevice&) = delete;

private:
    SdlAudioOutput* output_ = nullptr;
};

} // namespace

bool LevelReplay::requested() {
    return GameController::Exists() && GameController::getInstance().undoRequested();
}

bool LevelReplay::runPending(Platform::Engine& engine) {
    // The replay runs frames itself, so it cannot start within one. Returning before
    // takeUndoRequest leaves the request waiting for a later call.
    if (engine.inFrame() || !GameController::Exists()) {
        return false;
    }
    std::optional<LevelHistory::Replay> replay = GameController::getInstance().takeUndoRequest();
    if (!replay) {
        return false;
    }
    LevelReplay* system = engine.findSystem<LevelReplay>();
    if (!system) {
        system = &engine.addSystem<LevelReplay>();
    }
    const auto began = std::chrono::steady_clock::now();
    const bool played = system->play(engine, *replay);
    Platform::Log::debug("Undo: replayed {} frames of {} in {:.3f} s", replay->frames.size(), replay->start.scene,
                         std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
    return played;
}

bool LevelReplay::play(Platform::Engine& engine, const LevelHistory::Replay& replay) {
    MutedDevice muted;
    // Borrowed from the caller for the length of this call. While it is null,
    // dispatchPointerEvents gives nothing, so ordinary frames are unaffected.
    replay_ = &replay;
    next_ = 0;
    frame_ = 0;
    // As a restart does: the load completes at the end of a frame, here one of no time.
    Platform::SceneLoad load = engine.scenes().loadScene(replay.start.scene);
    // framesUnderWay_ is still false here, so the pointer stage of this extra frame does not use
    // up inputs that belong to recorded frame 0.
    engine.runFrame(0.0f);
    GameController& controller = GameController::getInstance();
    const bool loaded = load.isDone() && !load.failed() && controller.getCurrentLevel() &&
                        controller.getCurrentLevel()->identifier() == replay.start.scene;
    if (loaded) {
        framesUnderWay_ = true;
        for (; frame_ < replay.frames.size(); ++frame_) {
            giveDue(false);
            engine.runFrame(replay.frames[frame_]);
        }
        framesUnderWay_ = false;
        // frame_ now equals the number of frames: after 3 frames (0, 1, 2) it is 3, so this gives
        // whatever is left from those frames and the inputs recorded before a frame 3 that is not
        // run.
        giveDue(false);
    } else {
        Platform::Log::error("Undo: the level {} could not be loaded again", replay.start.scene);
        controller.getLevelHistory().clear();
    }
    replay_ = nullptr;
    return loaded;
}

void LevelReplay::giveDue(bool inFrame) {
    const std::vector<LevelHistory::Input>& inputs = replay_->inputs;
    // At frame_ 5 with inFrame false, an input of frame 4 is due whatever its stage, one of frame
    // 5 only if it came before the frame, and one of frame 6 waits. The loop stops at the first
    // input not due, so it relies on inputs being stored in order.
    while (next_ < inputs.size() &&
           (inputs[next_].frame < frame_ || (inputs[next_].frame == frame_ && inputs[next_].inFrame == inFrame))) {
        give(inputs[next_++]);
    }
}

void LevelReplay::dispatchPointerEvents() {
    if (replay_ && framesUnderWay_) {
        giveDue(true);
    }
}

} // namespace Tessaro::App
