#pragma once

#include "elements/LevelPlatform.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/serialization/Describe.h"

#include <vector>

namespace Tessaro::Game {

// Shows a level's coin record with its coin indicators: the first (record, truncated) are shown.
// Its levelID names the record's score, and it does not react to clicks.
class CoinLevelPlatform : public LevelPlatform {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> coins;

    static void describe(Platform::Serialization::TypeBuilder<CoinLevelPlatform>& type);

    void showRecord();

protected:
    void onCreate() override;
    // The map is built after the records were set, so the indicators show them from the start.
    void onStart() override { showRecord(); }

private:
    Platform::Connection listener_;
    bool warned_ = false;
};

} // namespace Tessaro::Game
