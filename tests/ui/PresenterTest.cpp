/*
 * Checks components that show game state in controls: balances, scores, level states, conditions,
 * prices and settings. A test puts presenters, providers and controls on one object, points the
 * presenters' references at the others, changes the store, the level flow or the settings, and
 * asks for a refresh. The result is read from a text, slider or toggle, or from the pair of events
 * a presenter raises. Settings are also followed the other way, from a setter into the stored
 * text.
 */
#include "flow/FlowFixture.h"

#include "flow/GameSettings.h"
#include "flow/condition/BalanceConditionModule.h"
#include "flow/provider/GameSettingProvider.h"
#include "flow/provider/ScoreProvider.h"
#include "flow/provider/VirtualItemProvider.h"
#include "flow/provider/WorldProvider.h"
#include "platform/Errors.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/LogCapture.h"
#include "ui/GameSettingSetter.h"
#include "ui/presenter/ConditionPresenter.h"
#include "ui/presenter/LevelStatePresenter.h"
#include "ui/presenter/SliderGameSettingPresenter.h"
#include "ui/presenter/TextBalancePresenter.h"
#include "ui/presenter/TextPurchasableItemPresenter.h"
#include "ui/presenter/TextScorePresenter.h"
#include "ui/presenter/ToggleGameSettingPresenter.h"
#include "ui/presenter/WorldCanStartPresenter.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace Tessaro::UI::Presenter;
using FlowTesting::GameController;
using FlowTesting::GameModel;
using FlowTesting::GameStoreAssets;
using Tessaro::GameSettings;
using Tessaro::Provider::GameSettingProvider;
using Tessaro::Provider::ScoreProvider;
using Tessaro::Provider::VirtualItemProvider;
using Tessaro::Provider::WorldProvider;
using Tessaro::UI::GameSettingSetter;
namespace S = Platform::Store;

// Records what a balance presenter is asked to show.
class BalanceProbe : public BalancePresenter {
public:
    std::vector<std::pair<int, int>> shown; // balance, amount
    // Keeps both arguments, so a test can check the amount, which the text presenter doesn't show.
    void updateBalancePresenting(int balance, int amount) override { shown.emplace_back(balance, amount); }
};

// Presenters, their providers and controls on one object that survives the test's loads.
class PresenterTest : public FlowTesting::FlowTest {
protected:
    Platform::SceneObject* holder = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        controller();
        holder = &object("HUD");
        // Tests hold plain references to components on this object while they load levels, so it
        // must outlive the scene change.
        holder->markSurvivesLoads();
    }
    // Each call adds another component, even of a type already there: the price presenter needs
    // two texts, and every item() call gets a provider of its own.
    template <class T>
    T& add() {
        return holder->addComponent<T>();
    }
    template <class T>
    static Platform::Ref<T> ref(T& target) {
        return Platform::Ref<T>(&target);
    }
    // The id isn't checked here, so a test can pass an unknown one and see what the presenter does
    // with it.
    Platform::Ref<VirtualItemProvider> item(const std::string& id) {
        auto& provider = add<VirtualItemProvider>();
        provider.itemID = id;
        return ref(provider);
    }
    // An empty id stands for the current level, whichever is loaded when the presenter refreshes;
    // otherwise the named world is provided.
    Platform::Ref<WorldProvider> world(const std::string& id) {
        auto& provider = add<WorldProvider>();
        provider.currentLevel = id.empty();
        provider.worldID = id;
        return ref(provider);
    }
    Platform::Ref<Platform::Text> text() { return ref(add<Platform::Text>()); }
    // "shown" or "hidden" for each raise of the pair of events, in order.
    std::shared_ptr<std::vector<std::string>> shows(Platform::SceneEvent<>& shown, Platform::SceneEvent<>& hidden) {
        // Shared by both listeners and the caller, because the listeners kept in connections still
        // need the list after this function has returned.
        auto seen = std::make_shared<std::vector<std::string>>();
        connections += shown.addListener([seen] { seen->push_back("shown"); });
        connections += hidden.addListener([seen] { seen->push_back("hidden"); });
        return seen;
    }
    // Returns the last entry and empties the list, so each check sees just the refreshes made
    // since the one before. {"hidden", "shown"} gives "shown"; no event at all gives "nothing",
    // which matches neither expected word.
    std::string last(const std::shared_ptr<std::vector<std::string>>& seen) {
        return seen->empty() ? "nothing" : std::exchange(*seen, {}).back();
    }
};

TEST_F(PresenterTest, BalancePresentersShowTheBalanceAndTheChangeSinceTheLastRefresh) {
    auto& probe = add<BalanceProbe>();
    probe.itemProvider = item(GameStoreAssets::COIN_CURRENCY_ID);
    auto& shown = add<TextBalancePresenter>();
    shown.itemProvider = probe.itemProvider;
    shown.text = text();
    ASSERT_EQ(probe.lastBalance, -1) << "the construction default";

    // The player may own coins already; giving 5 minus the current count brings the balance to
    // exactly 5.
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 5 - coins());
    probe.updatePresenting();
    shown.updatePresenting();
    EXPECT_EQ(shown.text->getText(), "5");
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 3);
    probe.updatePresenting();
    shown.updatePresenting();
    EXPECT_EQ(shown.text->getText(), "8");
    store().take(GameStoreAssets::COIN_CURRENCY_ID, 8);
    probe.updatePresenting();
    // The amount is the old balance minus the new one: 5 - 8 = -3, then 8 - 0 = 8. The first
    // refresh reports 0 and not -1 - 5 = -6, so a lastBalance of -1 means that nothing has been
    // shown yet.
    EXPECT_EQ(probe.shown, (std::vector<std::pair<int, int>>{{5, 0}, {8, -3}, {0, 8}})) << "a gain is negative";

    probe.itemProvider = item("no_such_item");
    EXPECT_THROW(probe.updatePresenting(), Platform::KeyNotFoundException);
    shown.text = {};
    EXPECT_THROW(shown.updatePresenting(), Platform::MissingReferenceException);
}

TEST_F(PresenterTest, PresentersRefreshAtTheirStartOnlyWhenAsked) {
    store().give(GameStoreAssets::REVIVE_ID, 2);
    auto& eager = add<TextBalancePresenter>();
    eager.updateOnStart = true;
    eager.itemProvider = item(GameStoreAssets::REVIVE_ID);
    eager.text = text();
    auto& lazy = add<TextBalancePresenter>();
    lazy.itemProvider = eager.itemProvider;
    lazy.text = text();
    lazy.text->setText("as placed");
    // The start runs within this frame. lazy keeps the default updateOnStart, so its marker text
    // must stay.
    frame();
    EXPECT_EQ(eager.text->getText(), std::to_string(revives()));
    EXPECT_EQ(lazy.text->getText(), "as placed");
}

TEST_F(PresenterTest, ScorePresenterShowsTheFirstChosenValueOrNothing) {
    auto& scoreProvider = add<ScoreProvider>();
    scoreProvider.scoreID = GameModel::createLevelCoinScoreID(0, 0);
    auto& presenter = add<TextScorePresenter>();
    presenter.scoreProvider = ref<ScoreProvider>(scoreProvider);
    presenter.text = text();
    ASSERT_TRUE(presenter.latest) << "the construction default";

    load("Level_0_0");
    presenter.updatePresenting();
    EXPECT_EQ(presenter.text->getText(), "0") << "never finished: the start value";
    // Twelve coins and a successful finish make 12 both the record and the latest value.
    for (int i = 0; i < 12; ++i) {
        GameController::getInstance().collectedCoin();
    }
    GameController::getInstance().finishCurrentLevel(true);
    // Loading again opens a new run: one coin and the extra 0.5 make the temporary score 1.5,
    // while the stored 12 stays.
    load("Level_0_0");
    GameController::getInstance().collectedCoin();
    coinScore(0).increaseTempScore(0.5);

    struct Case {
        bool record, latest, temp;
        std::string shown;
    };
    // latest goes before temp: with both set the text is 12 and not 1.5, which appears when temp
    // is the sole flag. With no flag set the text isn't touched, and the marker written before
    // each refresh shows that.
    const Case table[] = {{true, true, true, "12"},
                          {false, true, true, "12"},
                          {false, false, true, "1.5"},
                          {true, false, false, "12"},
                          {false, false, false, "unchanged"}};
    for (const Case& c : table) {
        presenter.text->setText("unchanged");
        presenter.record = c.record;
        presenter.latest = c.latest;
        presenter.temp = c.temp;
        presenter.updatePresenting();
        EXPECT_EQ(presenter.text->getText(), c.shown) << c.record << c.latest << c.temp;
    }

    // The table's last row left the marker "unchanged" in place, so this check sees whether an
    // unknown score writes to the text.
    scoreProvider.scoreID = "no_such_score";
    presenter.latest = true;
    presenter.updatePresenting();
    EXPECT_EQ(presenter.text->getText(), "unchanged") << "no score, nothing shown";
}

TEST_F(PresenterTest, LevelStatePresenterShowsWhileTheLevelIsInAFlaggedState) {
    auto& presenter = add<LevelStatePresenter>();
    presenter.worldProvider = world("");
    presenter.running = true;
    presenter.paused = true;
    auto seen = shows(presenter.getOnLevelState(), presenter.getOnNotLevelState());
    GameController& flow = GameController::getInstance();

    load("Level_0_0");
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "running";
    flow.pauseCurrentLevel();
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "paused";
    flow.finishCurrentLevel(true);
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "hidden") << "completed";
    presenter.completed = true;
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "completed, now flagged";

    struct Case {
        S::LevelState state;
        std::string flag;
    };
    // These two states are passed in directly, without bringing the level into them. Each is
    // checked twice, first unflagged and then flagged; flags set earlier stay set, but they belong
    // to other states.
    for (const Case& c : {Case{S::LevelState::Idle, "idle"}, Case{S::LevelState::Ended, "ended"}}) {
        presenter.updateLevelStatePresenting(c.state);
        EXPECT_EQ(last(seen), "hidden") << c.flag;
        (c.state == S::LevelState::Idle ? presenter.idle : presenter.ended) = true;
        presenter.updateLevelStatePresenting(c.state);
        EXPECT_EQ(last(seen), "shown") << c.flag;
    }
}

TEST_F(PresenterTest, LevelStatePresenterWithoutALevelUsesNoLevel) {
    TestSupport::LogCapture log(spdlog::level::debug);
    auto& presenter = add<LevelStatePresenter>();
    // World_0 is a world but not a level. The presenter treats that as having no level and logs
    // it, without an exception.
    presenter.worldProvider = world("World_0");
    auto seen = shows(presenter.getOnLevelState(), presenter.getOnNotLevelState());
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "hidden");
    EXPECT_TRUE(log.any("The provided world is not an instance of a Level, World: World_0"));
    presenter.noLevel = true;
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "a world that is not a level";
    // The same flag answers for a missing level: after the menu is loaded there is no current
    // level to provide.
    presenter.worldProvider = world("");
    load("Menu");
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "no level at all";
}

TEST_F(PresenterTest, WorldCanStartPresenterFollowsTheGateAndSaysSo) {
    TestSupport::LogCapture log;
    auto& presenter = add<WorldCanStartPresenter>();
    Platform::Ref<WorldProvider> provided = world("Level_0_1");
    presenter.worldProvider = provided;
    auto seen = shows(presenter.getOnCanStart(), presenter.getOnCanNotStart());
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "hidden");
    EXPECT_TRUE(log.any("Level_0_1 False"));
    unlockUpTo(1);
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown");
    EXPECT_TRUE(log.any("Level_0_1 True"));
    // Changes the id on the provider the presenter already uses. An id without a world counts as
    // not startable and raises the second event; it doesn't throw.
    provided->worldID = "World_9";
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "hidden") << "no world cannot start";
}

TEST_F(PresenterTest, ConditionPresenterRaisesByTheConditionsAnswer) {
    auto& condition = add<Tessaro::Condition::BalanceConditionModule>();
    condition.itemProvider = item(GameStoreAssets::REVIVE_ID);
    condition.greaterThanValue = true;
    auto& presenter = add<ConditionPresenter>();
    // The field's type is the abstract base, so the reference is built with that type and not
    // through ref(), which would deduce the derived one.
    presenter.conditionModule = Platform::Ref<Tessaro::Condition::AbstractConditionModuleBase>(&condition);
    auto seen = shows(presenter.getOnConditionMet(), presenter.getOnConditionNotMet());
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "shown") << "revives owned";
    // Takes however many revives there are, which leaves 0 whatever the test began with.
    store().take(GameStoreAssets::REVIVE_ID, revives());
    presenter.updatePresenting();
    EXPECT_EQ(last(seen), "hidden");
    // A missing module is an error and isn't read as a condition that is not met.
    presenter.conditionModule = {};
    EXPECT_THROW(presenter.updatePresenting(), Platform::MissingReferenceException);
}

TEST_F(PresenterTest, PurchasableItemPresenterShowsOneUnitAndItsPrice) {
    auto& presenter = add<TextPurchasableItemPresenter>();
    presenter.itemProvider = item(GameStoreAssets::REVIVE_ID);
    presenter.amount = text();
    presenter.price = text();
    presenter.updatePresenting();
    EXPECT_EQ(presenter.amount->getText(), "1");
    EXPECT_EQ(presenter.price->getText(), "5 Coins");

    presenter.itemProvider = item(GameStoreAssets::COIN_CURRENCY_ID);
    EXPECT_THROW(presenter.updatePresenting(), Platform::InvalidOperationException) << "a currency is not bought";
}

TEST_F(PresenterTest, TextPresentersPutTheirValueIntoTheirFormat) {
    store().give(GameStoreAssets::COIN_CURRENCY_ID, 7 - coins());
    auto& balance = add<TextBalancePresenter>();
    balance.itemProvider = item(GameStoreAssets::COIN_CURRENCY_ID);
    balance.text = text();
    // An empty format means the bare value. Each {} takes the same value, and a lone brace or a
    // text without {} is shown as it is, where fmt-style formatting would reject the lone brace.
    const std::pair<std::string, std::string> table[] = {
        {"", "7"},  {"Coins {}", "Coins 7"}, {"Revive ({} left)", "Revive (7 left)"}, {"{} and {}", "7 and 7"},
        {"{", "{"}, {"no value", "no value"}};
    for (const auto& [format, shown] : table) {
        balance.format = format;
        balance.updatePresenting();
        EXPECT_EQ(balance.text->getText(), shown) << format;
    }

    auto& scoreProvider = add<ScoreProvider>();
    scoreProvider.scoreID = GameModel::createLevelCoinScoreID(0, 0);
    auto& score = add<TextScorePresenter>();
    score.scoreProvider = ref<ScoreProvider>(scoreProvider);
    score.text = text();
    score.format = "Coins {}";
    score.updatePresenting();
    EXPECT_EQ(score.text->getText(), "Coins 0");

    auto& purchase = add<TextPurchasableItemPresenter>();
    purchase.itemProvider = item(GameStoreAssets::REVIVE_ID);
    purchase.amount = text();
    purchase.price = text();
    purchase.amountFormat = "Buy {} revive";
    // The price goes in as a whole, number and currency name together, and has a format separate
    // from the amount's.
    purchase.priceFormat = "for {}";
    purchase.updatePresenting();
    EXPECT_EQ(purchase.amount->getText(), "Buy 1 revive");
    EXPECT_EQ(purchase.price->getText(), "for 5 Coins");
}

// The settings on the surviving object, with a volume slider the way the menus have it.
class SettingPresenterTest : public PresenterTest {
protected:
    GameSettings* settings = nullptr;
    Platform::Slider* slider = nullptr;
    int changes = 0;

    void SetUp() override {
        PresenterTest::SetUp();
        settings = &add<GameSettings>();
        slider = &add<Platform::Slider>();
        slider->minValue = -80;
        slider->maxValue = 20;
        // The range is set before the listener is added, so changes counts nothing from this part
        // of the set-up.
        connections += slider->OnValueChanged().addListener([this](float) { ++changes; });
    }
    // As with item(), the key isn't checked; the setter test relies on that when it passes an
    // unknown one.
    Platform::Ref<GameSettingProvider> setting(const std::string& key) {
        auto& provider = add<GameSettingProvider>();
        provider.key = key;
        return ref(provider);
    }
};

TEST_F(SettingPresenterTest, SliderPresenterMovesTheSliderToNumbersOnly) {
    auto& presenter = add<SliderGameSettingPresenter>();
    presenter.slider = ref(*slider);
    // The first three rows move the slider to 0.5, 3 and -20. "loud" and "" aren't numbers and
    // leave it at -20, and the repeated "-20" is no change, hence the count of 3.
    const std::pair<std::string, float> table[] = {{"0.5", 0.5f},    {"3", 3.0f},  {"-20", -20.0f},
                                                   {"loud", -20.0f}, {"", -20.0f}, {"-20", -20.0f}};
    for (const auto& [setting, value] : table) {
        presenter.updateSettingsPresenting(setting);
        EXPECT_FLOAT_EQ(slider->Value(), value) << setting;
    }
    EXPECT_EQ(changes, 3) << "only a new value raises the slider's event";

    presenter.settingProvider = setting(GameSettings::MUSIC_VOLUME_KEY);
    settings->setMusicVolume(-35);
    // This goes the full way: the provider's key picks the setting, its stored text is read, and
    // the slider moves to the number.
    presenter.updatePresenting();
    EXPECT_FLOAT_EQ(slider->Value(), -35.0f);
}

TEST_F(SettingPresenterTest, TogglePresenterFollowsTheBooleanTextsOnly) {
    auto& toggle = add<Platform::Toggle>();
    int toggled = 0;
    connections += toggle.OnValueChanged().addListener([&toggled](bool) { ++toggled; });
    auto& presenter = add<ToggleGameSettingPresenter>();
    presenter.toggle = ref(toggle);
    // "True", "true" and "1" switch the toggle on, "False" switches it off, and an empty text
    // leaves it alone. It starts off, so the first and the fifth row are the two changes counted
    // below.
    const std::pair<std::string, bool> table[] = {{"True", true}, {"true", true},   {"1", true},
                                                  {"", true},     {"False", false}, {"False", false}};
    for (const auto& [setting, on] : table) {
        presenter.updateSettingsPresenting(setting);
        EXPECT_EQ(toggle.IsOn(), on) << setting;
    }
    EXPECT_EQ(toggled, 2) << "only a change raises the toggle's event";

    presenter.settingProvider = setting(GameSettings::ANTI_ALIASING_KEY);
    settings->setAntialiasing(true);
    presenter.updatePresenting();
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(SettingPresenterTest, SetterStoresEachKindOfValueAsTheSettingsText) {
    auto& setter = add<GameSettingSetter>();
    setter.settingProvider = setting(GameSettings::ANTI_ALIASING_KEY);
    // A boolean is stored as the text "True", and storing it also applies it: the engine's
    // anti-aliasing level changes as well.
    setter.setBool(true);
    EXPECT_EQ(settings->getSetting(GameSettings::ANTI_ALIASING_KEY), "True");
    EXPECT_EQ(engine.application().quality().antiAliasing(), GameSettings::ANTI_ALIASING_ENABLED_LEVEL);
    setter.setString("False");
    EXPECT_FALSE(settings->getAntialiasing());

    setter.settingProvider = setting(GameSettings::MUSIC_VOLUME_KEY);
    setter.setFloat(-12.5f);
    EXPECT_EQ(settings->getSetting(GameSettings::MUSIC_VOLUME_KEY), "-12.5");
    setter.setInt(-20);
    EXPECT_EQ(settings->getSetting(GameSettings::MUSIC_VOLUME_KEY), "-20");
    // The setting's own rules still hold behind the setter: 50 is out of range, and true would
    // become a text that isn't a number. Both calls throw and leave the stored "-20" as it was.
    EXPECT_THROW(setter.setFloat(50), Platform::ArgumentException) << "outside the volume's bounds";
    EXPECT_THROW(setter.setBool(true), Platform::ArgumentException) << "not a number";
    EXPECT_EQ(settings->getSetting(GameSettings::MUSIC_VOLUME_KEY), "-20") << "a refused value changes nothing";

    // Unlike a refused value, an unknown key is passed over: nothing is thrown, and the setting
    // still reads back as an empty text.
    setter.settingProvider = setting("no_such_key");
    EXPECT_NO_THROW(setter.setInt(1));
    EXPECT_EQ(settings->getSetting("no_such_key"), "");
}

} // namespace
