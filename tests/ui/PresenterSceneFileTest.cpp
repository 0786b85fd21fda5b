/*
 * Loads a shop scene from JSON and checks that the components wired there by id and method name
 * work together. A balance change runs from the saves through the event module to the text
 * presenter, and a slider move runs through the setter into the game settings. The saves live in a
 * temporary directory.
 */
#include "support/ContentFixture.h"

#include "flow/GameModel.h"
#include "flow/GameSettings.h"
#include "flow/GameStoreAssets.h"
#include "platform/store/Saves.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Tessaro::GameModel;
using Tessaro::GameSettings;
using Tessaro::GameStoreAssets;

class PresenterSceneFileTest : public TestSupport::ContentTest {
protected:
    // Declared before saves, which takes its path: members are built in this order and destroyed
    // in reverse.
    TestSupport::TempDir data{"presenter-saves"};
    std::unique_ptr<Platform::Saves> saves = std::make_unique<Platform::Saves>(data.path());

    void SetUp() override {
        ContentTest::SetUp();
        GameModel::getInstance();
    }
};

// A coin counter refreshed by a balance module, and a volume slider that writes its setting.
TEST_F(PresenterSceneFileTest, PresentersAndSettersWorkFromSceneWiring) {
    writeScene("Shop", R"({"format": 2, "objects": [
      {"id": "settings", "components": [{"type": "GameSettings"}]},
      {"id": "coins", "components": [{"type": "VirtualItemProvider", "itemID": "coins_currency_id"},
        {"type": "BalanceChangedEventModule", "virtualItemProvider": "coins",
         "onEvent": [{"target": "label", "component": "TextBalancePresenter", "method": "updatePresenting"}]}]},
      {"id": "label", "components": [{"type": "Text", "text": "?"},
        {"type": "TextBalancePresenter", "itemProvider": "coins", "text": "label", "updateOnStart": true}]},
      {"id": "volume", "components": [
        {"type": "Slider", "minValue": -80, "maxValue": 20,
         "onValueChanged": [{"target": "volume", "component": "GameSettingSetter", "method": "setFloat"}]},
        {"type": "GameSettingProvider", "key": "music_volume_key"},
        {"type": "GameSettingSetter", "settingProvider": "volume"}]}
    ]})");
    // load() answers with an error text, which is empty on success.
    ASSERT_EQ(load("Shop"), "");
    // One frame lets the presenter start, and updateOnStart then replaces the placeholder "?".
    engine.runFrame(1.0f / 60.0f);
    Platform::Text& label = *engine.findObjectOfType<Platform::Text>();
    const int balance = saves->progress().balance(GameStoreAssets::COIN_CURRENCY_ID);
    EXPECT_EQ(label.getText(), std::to_string(balance)) << "refreshed at its start";

    saves->progress().give(GameStoreAssets::COIN_CURRENCY_ID, 7);
    // No frame runs in between, so the event itself has to refresh the label.
    EXPECT_EQ(label.getText(), std::to_string(balance + 7));

    // -30 lies within the slider's range of -80 to 20 and is stored as "-30", without decimals.
    engine.findObjectOfType<Platform::Slider>()->setValue(-30.0f);
    EXPECT_EQ(GameSettings::getInstance()->getSetting(GameSettings::MUSIC_VOLUME_KEY), "-30");
    EXPECT_TRUE(engine.reportedErrors().empty());
}

} // namespace
