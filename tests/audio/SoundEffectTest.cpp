/*
 * Checks which audio source a sound effect plays on and that repeated plays overlap instead of
 * cutting each other off. The effect prefers its own source, then a global source if one already
 * exists, and otherwise the controller's. The tests read the choice from the null backend's record
 * of voice starts.
 */
#include "audio/AudioFixture.h"

#include "audio/GlobalSoundEffectSource.h"
#include "audio/soundfx/SoundFXController.h"
#include "scripting/effects/SoundEffect.h"
#include "scripting/effects/SoundFX.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace Platform;
using Tessaro::Effects::SoundEffect;
using ::testing::ElementsAre;

namespace {

class SoundEffectTest : public AudioTesting::AudioTest {
protected:
    // The members declared below are initialised before this body runs, so the sources and the
    // effect can already be used here.
    SoundEffectTest() {
        // Registering the template creates nothing yet; the global object is built from it when
        // Instance() is first called.
        engine.resources().registerTemplate(Tessaro::GlobalSoundEffectSource::TEMPLATE_PATH,
                                            [](Scene& scene) -> SceneObject& {
                                                SceneObject& made = scene.createObject("Global");
                                                made.addComponent<AudioSource>().setMixerGroup("SoundFX");
                                                return made;
                                            });
        controllerSource.setMixerGroup("SoundFX");
        controller.audioSource = &controllerSource;
        effect.clip = clip("pop", 0.75);
        effect.volumeScale = 0.5f;
    }

    // The order of these declarations matters, because each component is added to the object
    // initialised before it.
    SceneObject& holder = object("SoundFX");
    AudioSource& controllerSource = holder.addComponent<AudioSource>();
    Tessaro::Audio::SoundFX::SoundFXController& controller =
        holder.addComponent<Tessaro::Audio::SoundFX::SoundFXController>();
    SoundEffect& effect = object("button").addComponent<SoundEffect>();

    // "source:clip" of every voice started, oldest first.
    std::vector<std::string> startedOn() {
        std::vector<std::string> names;
        for (const auto& entry : record().entries(NullAudioBackend::Kind::Start)) {
            names.push_back(entry.sourceName + ":" + entry.clip);
        }
        return names;
    }
};

// Each step adds a source that ranks higher while the earlier ones stay in place, so the three
// starts show the order of preference.
TEST_F(SoundEffectTest, OwnSourceFirstThenAnExistingGlobalSourceThenTheController) {
    EXPECT_FLOAT_EQ(effect.getDuration(), 0.75f);
    effect.play();                                            // nothing else there yet: the controller plays it
    EXPECT_FALSE(Tessaro::GlobalSoundEffectSource::Exists()); // not created for this
    Tessaro::GlobalSoundEffectSource::Instance();
    effect.play();
    effect.source = &source("own");
    effect.play();
    EXPECT_THAT(startedOn(), ElementsAre("SoundFX:pop", "Global:pop", "own:pop"));
}

TEST_F(SoundEffectTest, OverlappingPlaysMixAtTheVolumeScale) {
    AudioSource& own = source("own");
    effect.source = &own;
    effect.play();
    effect.play();
    const auto starts = record().entries(NullAudioBackend::Kind::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[0].oneShot);
    // Different voice ids show that the second play got a voice of its own and did not restart the
    // first.
    EXPECT_NE(starts[0].voice, starts[1].voice);

    // Unlike the component, this effect is handed its source with each call to play().
    Tessaro::Effects::SoundFX embedded(clip("ding", 0.2), 1.0f);
    embedded.setVolumeScale(0.25f);
    embedded.play(own);
    EXPECT_EQ(record().entries(NullAudioBackend::Kind::Start).back().clip, "ding");
    EXPECT_EQ(embedded.VolumeScale(), 0.25f);
}

} // namespace
