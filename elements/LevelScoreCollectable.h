#pragma once

#include "elements/ScoreCollectable.h"
#include "flow/LevelScoreCollectableTypes.h"
#include "platform/serialization/Describe.h"

namespace Tessaro::Game {

// Counts into the current level's score of a kind (the coin score for COIN).
class LevelScoreCollectable : public ScoreCollectable {
public:
    LevelScoreCollectableTypes type = LevelScoreCollectableTypes::COIN;

    static void describe(Platform::Serialization::TypeBuilder<LevelScoreCollectable>& type);
    Platform::Store::Score* Score() override;
};

} // namespace Tessaro::Game
