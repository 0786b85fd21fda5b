/*
 * Checks how sound effects are chosen, timed and silenced, and how a slider is tied to a mixer
 * parameter. A player asks the providers on its object for a type and passes the choice to the
 * controller's shared speaker, or plays it on its own object's source when told not to use the
 * controller. The tests step frames after a request and then read the null backend's record of
 * starts, which gives the clip, the source and the time. Two tests also load a scene, because the
 * shared sources outlive it and must react to the change.
 */
#include "audio/AudioFixture.h"
#include "audio/GlobalSoundEffectSource.h"
#include "audio/SliderAudioMixerParameterModificator.h"
#include "audio/soundfx/RandomSoundFXProvider.h"
#include "audio/soundfx/SoundFXController.h"
#include "audio/soundfx/SoundFXPlayer.h"
#include "audio/soundfx/SoundFXProvider.h"
#include "library/tools/CommonTools.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace Tessaro::Audio;
using namespace Tessaro::Audio::SoundFX;
using Kind = Platform::NullAudioBackend::Kind;

namespace {

class SoundFXTest : public AudioTesting::AudioTest {
protected:
    Platform::AudioSource* speaker = nullptr;
    SoundFXController* sounds = nullptr;
    Platform::SceneObject* playerObject = nullptr;

    void SetUp() override {
        Platform::SceneObject& holder = object("SoundFX");
        // The speaker and the controller are kept across loads. The player object is not marked,
        // so a test must not use it after loading a scene.
        holder.markSurvivesLoads();
        speaker = &holder.addComponent<Platform::AudioSource>();
        speaker->setMixerGroup("SoundFX");
        sounds = &holder.addComponent<SoundFXController>();
        sounds->audioSource = Platform::Ref<Platform::AudioSource>(speaker);
        playerObject = &object("Button");
        // Exists only so that tests have a scene to load.
        engine.scenes().registerScene("Next", [](Platform::Scene& scene) { scene.createObject("Floor"); });
        // Needed before GlobalSoundEffectSource::Instance() is first called, as the global source
        // is built from this template.
        engine.resources().registerTemplate(Tessaro::GlobalSoundEffectSource::TEMPLATE_PATH,
                                            [](Platform::Scene& scene) -> Platform::SceneObject& {
                                                Platform::SceneObject& made = scene.createObject("Global");
                                                made.addComponent<Platform::AudioSource>().setMixerGroup("SoundFX");
                                                return made;
                                            });
    }

    // Takes priority before delay, while the constructor takes volume, delay and then priority.
    // The length matters for sequences, where the next sound waits for the one before it to
    // finish.
    SoundFXInformation sound(SoundFXTypes type, const std::string& name, float priority = 0, float delay = 0,
                             double seconds = 1.0) {
        return SoundFXInformation(type, clip(name, seconds), 1.0f, delay, priority);
    }
    SoundFXProvider& provide(const SoundFXInformation& information) {
        auto& provider = playerObject->addComponent<SoundFXProvider>();
        provider.sound = information;
        return provider;
    }
    SoundFXPlayer& player(SoundFXTypes type) {
        auto& made = playerObject->addComponent<SoundFXPlayer>();
        made.soundType = type;
        return made;
    }
    // Names of the clips started since the beginning of the test, oldest first. Sounds still
    // waiting for their delay are not in it.
    std::vector<std::string> started() {
        std::vector<std::string> names;
        for (const auto& entry : record().entries(Kind::Start)) {
            names.push_back(entry.clip);
        }
        return names;
    }
};

// The named type holds for one request only, so the plain play() afterwards uses UI again and
// gives "click". Names are case-sensitive, and an unknown one throws.
TEST_F(SoundFXTest, PlayByNameRestoresTheConfiguredType) {
    provide(sound(SoundFXTypes::UI, "click"));
    provide(sound(SoundFXTypes::Impact, "thud"));
    SoundFXPlayer& button = player(SoundFXTypes::UI);
    frame();
    button.play(std::string("Impact"));
    frame();
    EXPECT_EQ(started(), std::vector<std::string>{"thud"});
    EXPECT_EQ(button.soundType, SoundFXTypes::UI);
    button.play();
    frame();
    EXPECT_EQ(started(), (std::vector<std::string>{"thud", "click"}));
    EXPECT_THROW(button.play(std::string("impact")), Platform::ArgumentException);
}

// Of priorities 1 and 4 only the higher is started. A type that nobody provides stays silent,
// where a music player would move on to a more general type.
TEST_F(SoundFXTest, OnlyTheHighestPrioritySoundPlaysWithNoFallback) {
    provide(sound(SoundFXTypes::Collect, "low", 1));
    provide(sound(SoundFXTypes::Collect, "high", 4));
    provide(sound(SoundFXTypes::UI, "click"));
    SoundFXPlayer& coin = player(SoundFXTypes::Collect);
    frame();
    coin.play();
    coin.play(SoundFXTypes::Explosion); // nobody offers it, and UI is no fallback
    frame();
    EXPECT_EQ(started(), std::vector<std::string>{"high"});
    // By default a player goes through the controller, so the voice belongs to the shared speaker
    // and not to the button.
    EXPECT_EQ(record().entries(Kind::Start)[0].source.get(), speaker);
}

TEST_F(SoundFXTest, RandomProviderPicksEachEntryOfTheTypeEvenly) {
    auto& random = playerObject->addComponent<RandomSoundFXProvider>();
    EXPECT_FALSE(random.providesSoundFX(SoundFXTypes::Footstep)) << "an absent list is made empty";
    for (const char* name : {"a", "b", "c"}) {
        random.getSounds().push_back(sound(SoundFXTypes::Footstep, name));
    }
    // An entry of another type in the same list; if the filter let it through, it would appear as
    // a fourth name in the counts.
    random.getSounds().push_back(sound(SoundFXTypes::Impact, "thud"));
    EXPECT_FALSE(random.providesSoundFX(SoundFXTypes::UI));
    EXPECT_FALSE(random.getSound(SoundFXTypes::UI).has_value());
    EXPECT_EQ(random.getSounds(SoundFXTypes::Footstep).size(), 3u);

    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance from
    // time to time.
    Varnel::Tools::CommonTools::reseed(7);
    std::map<std::string, int> counts;
    constexpr int Draws = 3000;
    for (int i = 0; i < Draws; ++i) {
        ++counts[random.getSound(SoundFXTypes::Footstep)->clip->name()];
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, count] : counts) {
        // Each name is expected 1000 times out of 3000. The standard deviation is about 26, so a
        // margin of 150 is wide for an even choice but still catches a skewed one.
        EXPECT_NEAR(count, Draws / 3, 150) << name;
    }
}

// A load stops what is sounding on the global source and on the controller's speaker, but a sound
// still in its delay starts later as if nothing had happened.
TEST_F(SoundFXTest, SceneLoadSilencesBothSharedSourcesButNotAPendingDelay) {
    Platform::AudioSource* global = Tessaro::GlobalSoundEffectSource::Instance().AudioSource();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(Tessaro::GlobalSoundEffectSource::Exists());
    frame();
    // Five seconds is far longer than the test runs before the check, so the silence after the
    // load cannot come from a clip reaching its end.
    global->playOneShot(clip("chest", 5.0));
    sounds->play(sound(SoundFXTypes::Event, "now", 0, 0, 5.0));
    sounds->play(sound(SoundFXTypes::Event, "later", 0, 0.5f, 5.0));
    frame();
    ASSERT_TRUE(global->isPlaying());
    ASSERT_TRUE(speaker->isPlaying());

    engine.scenes().loadScene("Next");
    frame();
    EXPECT_FALSE(global->isPlaying());
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(Tessaro::GlobalSoundEffectSource::Instance().AudioSource(), global) << "survives the load";

    // "later" waits 0.5 s, or 30 frames, so 40 more frames are enough for it to start.
    frames(40);
    EXPECT_TRUE(speaker->isPlaying());
    EXPECT_EQ(started().back(), "later");
}

// The controller reacts to scene loads while it lives. If it stayed subscribed after its
// destruction, the load would call into an object that is gone.
TEST_F(SoundFXTest, DestroyedControllerNoLongerListensToLoads) {
    engine.destroy(sounds->sceneObject());
    frame();
    EXPECT_EQ(SoundFXController::getInstance(), nullptr);
    engine.scenes().loadScene("Next");
    EXPECT_NO_THROW(frame());
    EXPECT_TRUE(engine.reportedErrors().empty());
}

// "one" waits 0.25 s and lasts 0.5 s, so "two" starts at 0.75. That lasts 1 s, so "three" starts
// at 1.75 and the sequence ends at 2.25. The 150 frames are 2.5 s and cover all of it.
TEST_F(SoundFXTest, SequenceStartsEachEntryAfterAllEarlierOnes) {
    // Local plays on the player's own source, so the start times read straight off the record.
    playerObject->addComponent<Platform::AudioSource>().setMixerGroup("SoundFX");
    provide(sound(SoundFXTypes::Spawn, "one", 3, 0.25f, 0.5));
    provide(sound(SoundFXTypes::Spawn, "two", 2, 0.0f, 1.0));
    provide(sound(SoundFXTypes::Spawn, "three", 1, 0.0f, 0.5));
    SoundFXPlayer& spawn = player(SoundFXTypes::Spawn);
    spawn.useController = false;
    spawn.playOnlyHighestPriority = false;
    // Highest priority first: 3, 2, 1 gives the order "one", "two", "three".
    spawn.descending = true;
    spawn.playAfterPreviousFinished = true;
    spawn.lockUntilFinished = true;
    frame();
    const double start = engine.time().time();
    spawn.play();
    EXPECT_TRUE(spawn.locked);
    spawn.play(); // locked: ignored
    frames(150);

    const auto starts = record().entries(Kind::Start);
    // Three starts and not six also proves that the second play() was ignored. The check must be
    // fatal, since the loop below indexes three entries.
    ASSERT_EQ(starts.size(), 3u);
    const double expected[] = {0.25, 0.75, 1.75}; // one waits its delay; two after one; three after both
    for (int i = 0; i < 3; ++i) {
        // Starts fall on frame boundaries, so each may be off by up to one and a half frames,
        // 0.025 s.
        EXPECT_NEAR(starts[i].time - start, expected[i], 1.5 / 60.0) << starts[i].clip;
    }
    EXPECT_EQ(starts[2].clip, "three");
    EXPECT_FALSE(spawn.locked) << "unlocked after 2.25 s";
}

// Covers both directions: the slider takes the mixer's value when it starts, and moving it
// afterwards writes the new value to the mixer.
TEST_F(SoundFXTest, MixerModificatorsReadAndWriteExposedParameters) {
    audio.mixer().setFloat("music_volume_key", -12.0f);
    Platform::SceneObject& holder = object("Music Slider");
    auto& slider = holder.addComponent<Platform::Slider>();
    slider.minValue = -80.0f;
    slider.maxValue = 20.0f;
    auto& modificator = holder.addComponent<SliderAudioMixerParameterModificator>();
    modificator.audioMixer = audio.sharedMixer();
    modificator.paramterName = "music_volume_key";
    modificator.slider = Platform::Ref<Platform::Slider>(slider);
    // As the scene wires it: moving the slider sets the parameter.
    connections += slider.OnValueChanged().addListener([&](float value) { modificator.setFloat(value); });
    // The modificator starts in this frame and copies the -12 set above into the slider.
    frame();
    EXPECT_FLOAT_EQ(slider.Value(), -12.0f) << "the slider shows the current value when its panel starts";

    slider.setValue(-3.0f);
    float now = 0;
    ASSERT_TRUE(audio.mixer().getFloat("music_volume_key", now));
    EXPECT_FLOAT_EQ(now, -3.0f);

    // A parameter the mixer does not expose reads as 0, and writing to it does nothing and does
    // not throw.
    modificator.paramterName = "no_such_key";
    EXPECT_FLOAT_EQ(modificator.getFloat(), 0.0f);
    EXPECT_NO_THROW(modificator.setFloat(1.0f));
}

} // namespace
