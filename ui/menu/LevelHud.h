#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"

namespace Tessaro::UI {

// The level's line on the level menu: its number, and the coins and magic cubes collected so far
// of those the level holds (counted by their tags when the level starts).
class LevelHud : public BehaviourBase {
public:
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Platform::Text> coinsText;
    Platform::Ref<Platform::Text> magicCubesText;

    static void describe(Platform::Serialization::TypeBuilder<LevelHud>& type);

protected:
    void onStart() override;
    void onFrame() override;

private:
    int coinTotal_ = 0;
    int magicCubeTotal_ = 0;
};

} // namespace Tessaro::UI
