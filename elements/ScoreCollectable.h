#pragma once

#include "elements/Collectable.h"
#include "elements/LevelElementAdapter.h"
#include "platform/Event.h"
#include "platform/serialization/Describe.h"
#include "platform/store/Score.h"

namespace Tessaro::Game {

// Counts its piece's collections into a score.
class ScoreCollectable : public LevelElementAdapter<Collectable> {
public:
    static void describe(Platform::Serialization::TypeBuilder<ScoreCollectable>& type);

    // nullptr when there is no score to count into.
    virtual Platform::Store::Score* Score() = 0;

protected:
    // Subscribes before the first frame: each collection while the current level is under way
    // raises the score's temporary value by 1.
    void onStart() override;

private:
    Platform::Connection collectedListener_;
};

} // namespace Tessaro::Game
