#pragma once

#include "library/engine/BehaviourBase.h"
#include "platform/Ref.h"
#include "platform/serialization/Describe.h"
#include "platform/ui/Text.h"
#include "ui/presenter/TextScorePresenter.h"

namespace Tessaro::UI {

// The level's line on the level menu: its number, and how many coins and magic cubes the level
// holds (counted by their tags when the level starts), put after the collected counts that the
// score presenters show ("Coins 2 / 5").
class LevelHud : public BehaviourBase {
public:
    Platform::Ref<Platform::Text> levelText;
    Platform::Ref<Presenter::TextScorePresenter> coinsPresenter;
    Platform::Ref<Presenter::TextScorePresenter> magicCubesPresenter;

    static void describe(Platform::Serialization::TypeBuilder<LevelHud>& type);

protected:
    void onStart() override;
    void onFrame() override;

private:
    bool levelShown_ = false;
};

} // namespace Tessaro::UI
