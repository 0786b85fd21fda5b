/*
 * Checks audio in scene files: AudioSource fields, clip and mixer references by name, operations
 * that events can call, and a shipped template. Most tests write a small scene, load it and look
 * either at the returned error text or at the components and the null backend's record. Names are
 * resolved while the scene loads, so the fixture supplies the mixer and the one clip, hum,
 * beforehand.
 */
#include "audio/AudioFixture.h"

#include "platform/audio/AudioCodecs.h"
#include "support/ContentFixture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Kind = NullAudioBackend::Kind;

namespace {

// A component with the clip and mixer fields game components declare.
struct ClipHolder : Component {
    // Both stay null unless the scene file names an asset.
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixer> mixer;
};

// Scene files with audio sources, on the shipped mixer and clips made in code.
class AudioSceneFilesTest : public TestSupport::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Both the mixer and the clip have to be there before load, since a scene naming a missing
        // one is refused.
        audio().setMixer(AudioMixer::load(AudioTesting::ShippedAudio / "Mixer.json"));
        audio().clips().add(AudioTesting::constantClip("hum", 2.0));
        // Registering the type and its two fields is what lets a scene file write ClipHolder with
        // clip and mixer keys.
        registry.component<ClipHolder, Component>().field("clip", &ClipHolder::clip).field("mixer", &ClipHolder::mixer);
    }
    NullAudioBackend& record() { return static_cast<NullAudioBackend&>(audio().backend()); }
};

TEST_F(AudioSceneFilesTest, ASourcePlacedInASceneTakesItsFieldsAndPlaysOnEnable) {
    writeScene("Hall", R"({"format": 2, "objects": [
      {"id": "hum", "components": [{"type": "AudioSource", "clip": "hum", "volume": 0.5, "loop": true,
                                    "playOnEnable": true, "mixerGroup": "Music"}]},
      {"id": "quiet", "components": [{"type": "AudioSource", "clip": "hum"}]}
    ]})");
    ASSERT_EQ(load("Hall"), "");
    // No frame has been run: enabling the source during load is enough to start it.
    const auto starts = record().entries(Kind::Start);
    ASSERT_EQ(starts.size(), 1u) << "only the source that plays on enable";
    EXPECT_EQ(starts[0].sourceName, "hum");
    EXPECT_EQ(starts[0].clip, "hum");
    EXPECT_TRUE(starts[0].loop);
    // The source volume of 0.5 times the Music group's gain, which is 1 while nothing has changed
    // the mixer.
    EXPECT_FLOAT_EQ(starts[0].gain, 0.5f);
    // Root objects keep the order of the file, so index 1 is the second object, quiet.
    AudioSource& quiet = *scene().root(1).getComponent<AudioSource>();
    EXPECT_EQ(quiet.clip(), starts[0].source->clip()) << "one clip object for one name";
    EXPECT_EQ(quiet.mixerGroup(), "");
}

TEST_F(AudioSceneFilesTest, UnknownClipsAndGroupsAreFileErrorsAtTheirField) {
    writeScene("BadClip", R"({"format": 2, "objects": [
      {"id": "a", "components": [{"type": "AudioSource", "clip": "humm"}]}]})");
    writeScene("BadGroup", R"({"format": 2, "objects": [
      {"id": "a", "components": [{"type": "AudioSource", "mixerGroup": "Voices"}]}]})");
    // A failed load returns its message instead of throwing. The path in it leads to the exact
    // field: first object, first component, then the key.
    const std::string clipError = load("BadClip");
    EXPECT_NE(clipError.find("BadClip.scene.json: /objects/0/components/0/clip: no audio clip \"humm\""),
              std::string::npos)
        << clipError;
    const std::string groupError = load("BadGroup");
    EXPECT_NE(groupError.find("/objects/0/components/0/mixerGroup: the audio mixer Mixer has no group \"Voices\""),
              std::string::npos)
        << groupError;
}

TEST_F(AudioSceneFilesTest, ClipAndMixerFieldsNameTheirAssets) {
    writeScene("Fields", R"({"format": 2, "objects": [
      {"id": "a", "components": [{"type": "ClipHolder", "clip": "hum", "mixer": "Mixer"}]},
      {"id": "b", "components": [{"type": "ClipHolder", "clip": null}]}]})");
    ASSERT_EQ(load("Fields"), "");
    const ClipHolder& a = *scene().root(0).getComponent<ClipHolder>();
    // Pointer comparisons: the field shares the library's own clip and the system's own mixer
    // instead of holding copies.
    EXPECT_EQ(a.clip, audio().clips().load("hum"));
    EXPECT_EQ(a.mixer, audio().sharedMixer());
    // An explicit null in the file is accepted and leaves the pointer empty, unlike an unknown
    // name.
    EXPECT_EQ(scene().root(1).getComponent<ClipHolder>()->clip, nullptr);

    struct Case {
        const char* fields;
        const char* message;
    };
    // Each row is spliced in after the component's type, so it has to be a complete key and value
    // without a trailing comma. The second row is a wrong JSON type, not an unknown name, and gets
    // a different message.
    const Case cases[] = {
        {R"("clip": "hun")", "/objects/0/components/0/clip: no audio clip \"hun\""},
        {R"("clip": 7)", "/objects/0/components/0/clip: expected the name of an audio clip, got"},
        {R"("mixer": "Effects")", "/objects/0/components/0/mixer: no audio mixer \"Effects\""},
    };
    for (const Case& c : cases) {
        // The same scene name is written again for each row, replacing the previous text.
        writeScene("Bad",
                   std::string(R"({"format": 2, "objects": [{"id": "a", "components": [{"type": "ClipHolder", )") +
                       c.fields + "}]}]}");
        const std::string error = load("Bad");
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(AudioSceneFilesTest, SceneEventsCanPlayPauseUnpauseAndStopASource) {
    const auto* type = registry.findType("AudioSource");
    ASSERT_NE(type, nullptr);
    auto& speaker = object("speaker").addComponent<AudioSource>();
    speaker.setClipName("hum");
    // Looks the operation up by name and invokes it without arguments, as opposed to calling the
    // method directly. A fatal assertion here leaves only the lambda, so the test goes on to its
    // next line after a missing operation.
    const auto call = [&](const char* operation) {
        const auto* found = type->findOperation(operation);
        ASSERT_NE(found, nullptr) << operation;
        found->invoke(speaker, {});
    };
    call("play");
    EXPECT_TRUE(speaker.isPlaying());
    call("pause");
    EXPECT_TRUE(speaker.isPaused());
    call("unpause");
    EXPECT_TRUE(speaker.isPlaying());
    call("stop");
    EXPECT_FALSE(speaker.isPlaying());
}

TEST_F(AudioSceneFilesTest, TheGlobalSoundEffectSourceTemplatePlaysOneShotsOnTheSoundEffectsGroup) {
    // A second loader over the shipped content folder, attached before the template is
    // instantiated so that the real file is used and not a test scene.
    Serialization::SceneLoader shipped(registry, TESSARO_CONTENT_DIR);
    shipped.attach(engine);
    SceneObject& global = engine.resources().instantiate("SceneObjectSingletons/GlobalSoundEffectAudioSource");
    AudioSource* source = global.getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->mixerGroup(), "SoundFX");
    EXPECT_FALSE(source->loop());
    EXPECT_FALSE(source->playOnEnable());
    EXPECT_EQ(source->clip(), nullptr);

    // -20 dB is a gain of 0.1, so the one-shots start at 0.5 * 0.1 = 0.05 and, with the default
    // scale of 1, at 0.1. This also shows that the template's own volume is 1.
    audio().mixer().setFloat("soundfx_volume_key", -20.0f);
    source->playOneShot(audio().clips().load("hum"), 0.5f);
    source->playOneShot(audio().clips().load("hum"));
    const auto starts = record().entries(Kind::Start);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0].gain, 0.05f, 1e-6f);
    EXPECT_NEAR(starts[1].gain, 0.1f, 1e-6f);
}

} // namespace
