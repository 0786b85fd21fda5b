#pragma once

#include "library/engine/BehaviourBase.h"

// Fixes the target frame rate once its scene starts.
class FrameRate : public Tessaro::BehaviourBase {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

protected:
    void onStart() override;
};
