/*
 * Passes the constant target to the engine's quality settings on start.
 */
#include "flow/scene/FrameRate.h"

#include "platform/Engine.h"

void FrameRate::onStart() {
    Platform::engine().application().quality().setTargetFrameRate(TARGET_FRAME_RATE);
}
