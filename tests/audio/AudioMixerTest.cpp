/*
 * Checks the decibel conversion, the shipped mixer's groups and exposed parameters, and the errors
 * for bad mixer files. Parameters are set in decibels by name, and the tests read the outcome as
 * linear group gains, in which a parent's gain multiplies into its children. The file tests take
 * two routes: AudioMixer::parse for mistakes in well-formed JSON, and AudioMixer::load for limits
 * that apply while a file is being read.
 */
#include "audio/AudioFixture.h"

#include "platform/Errors.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/Decibels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

using namespace Platform;

namespace {

TEST(DecibelsTest, MapToGainAsPowersOfTenWithSilenceFromMinus80Down) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10^(dB / 20), so -20 dB is 0.1 and -79.9 dB is still 10^-3.995, about 1.0116e-4. At
    // -80 dB the formula would give 1e-4, but from there down, and for NaN, the result is plain 0.
    const Case cases[] = {
        {0.0f, 1.0f},          {-6.0206f, 0.5f}, {6.0206f, 2.0f},
        {-20.0f, 0.1f},        {-60.0f, 0.001f}, {-79.9f, 1.0116e-4f},
        {-80.0f, 0.0f},        {-120.0f, 0.0f},  {-std::numeric_limits<float>::infinity(), 0},
        {std::nanf(""), 0.0f},
    };
    for (const Case& c : cases) {
        // The tolerance scales with the expected gain, so the rows that expect 0 accept nothing
        // but exactly 0.
        EXPECT_NEAR(Decibels::toGain(c.decibels), c.gain, c.gain * 1e-4f) << c.decibels << " dB";
    }
    // 10^(-6 / 20) is 0.5012, which is why the exact halves elsewhere use -6.0206.
    EXPECT_NEAR(Decibels::toGain(-6.0f), 0.5f, 0.005f) << "-6 dB is half within 1 %";
    EXPECT_FLOAT_EQ(Decibels::fromGain(0.5f), -6.0206f);
    EXPECT_EQ(Decibels::fromGain(0.0f), Decibels::Silence);
}

// GoogleTest builds a new fixture object for each test, so each one loads the mixer afresh and
// volumes set in one test do not carry into the next.
class ShippedMixerTest : public ::testing::Test {
protected:
    std::shared_ptr<AudioMixer> mixer = AudioMixer::load(AudioTesting::ShippedAudio / "Mixer.json");
};

TEST_F(ShippedMixerTest, ExposesTheThreeVolumesEachBoundToItsGroup) {
    // Fatal on a mismatch, because the next line indexes into the groups.
    ASSERT_EQ(mixer->groups().size(), 3u);
    EXPECT_EQ(mixer->groups()[0].name, "Master");
    const int music = mixer->findGroup("Music");
    const int effects = mixer->findGroup("SoundFX");
    // A negative index would mean the group was not found, and groupGain must not be asked about
    // it.
    ASSERT_GE(music, 0);
    ASSERT_GE(effects, 0);

    EXPECT_TRUE(mixer->setFloat("music_volume_key", -6.0206f));
    EXPECT_TRUE(mixer->setFloat("soundfx_volume_key", -20.0f));
    EXPECT_TRUE(mixer->setFloat("master_volume_key", -6.0206f));
    float value = 1;
    EXPECT_TRUE(mixer->getFloat("music_volume_key", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);
    // The master's volume reaches both children.
    EXPECT_NEAR(mixer->groupGain(music), 0.25f, 1e-5f);
    EXPECT_NEAR(mixer->groupGain(effects), 0.05f, 1e-5f);
    EXPECT_NEAR(mixer->groupGain(0), 0.5f, 1e-5f);
}

TEST_F(ShippedMixerTest, AParameterItDoesNotExposeReportsSoAndChangesNothing) {
    // 42 is a marker outside the volume range, so any write by a failed getFloat would show.
    float value = 42.0f;
    EXPECT_FALSE(mixer->getFloat("volume", value));
    EXPECT_EQ(value, 42.0f) << "the out value is left alone";
    EXPECT_FALSE(mixer->setFloat("Music", -10.0f)) << "group names are not parameters";
    // Exactly 1 means that the refused -10 dB was not applied, and also that the file leaves Music
    // and its master at 0 dB.
    EXPECT_EQ(mixer->groupGain(mixer->findGroup("Music")), 1.0f);
    EXPECT_FALSE(mixer->getFloat("MASTER_VOLUME_KEY", value)) << "names are case-sensitive";
}

TEST_F(ShippedMixerTest, ParametersClampToTheVolumeRangeAndRefuseNaN) {
    float value = 0;
    // Out-of-range volumes are pulled to the nearest limit and stored that way, so getFloat
    // returns the limit and not the number passed in. NaN has no nearest limit and throws instead.
    mixer->setFloat("master_volume_key", -200.0f);
    mixer->getFloat("master_volume_key", value);
    EXPECT_EQ(value, Decibels::Silence);
    EXPECT_EQ(mixer->groupGain(mixer->findGroup("Music")), 0.0f) << "a silent master silences its children";
    mixer->setFloat("master_volume_key", 100.0f);
    mixer->getFloat("master_volume_key", value);
    EXPECT_EQ(value, Decibels::Maximum);
    EXPECT_THROW(mixer->setFloat("master_volume_key", std::nanf("")), ArgumentException);
}

TEST(AudioMixerFileTest, BadFilesNameThePlaceAndTheProblem) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message starts from a path into the JSON, with list positions counted from 0: /groups/1
    // is the second group. A parent has to be listed before its children, so the first group is
    // the master and may not name a parent.
    const Case cases[] = {
        {R"({"format": 2, "groups": [{"name": "Master"}]})", "Mixer.json: /format: expected format 1"},
        {R"({"format": 1, "groups": []})", "/groups: a mixer needs its master group"},
        {R"({"format": 1, "groups": [{"name": "Master", "parent": "Music"}]})", "/groups/0/parent: the first group"},
        {R"({"format": 1, "groups": [{"name": "Master"}, {"name": "Music"}]})", "/groups/1: missing \"parent\""},
        {R"({"format": 1, "groups": [{"name": "Master"}, {"name": "Music", "parent": "Musik"}]})",
         "/groups/1/parent: no group \"Musik\" before this one"},
        {R"({"format": 1, "groups": [{"name": "Master"}, {"name": "Master", "parent": "Master"}]})",
         "/groups/1/name: a second group named \"Master\""},
        {R"({"format": 1, "groups": [{"name": "Master", "volume": -90}]})", "/groups/0/volume: expected decibels"},
        {R"({"format": 1, "groups": [{"name": "Master", "colour": 1}]})", "/groups/0/colour: unknown key"},
        {R"({"format": 1, "groups": [{"name": "Master"}], "parameters": [{"name": "v", "group": "Music"}]})",
         "/parameters/0/group: no group \"Music\""},
        {R"({"format": 1, "groups": [{"name": "Master"}],
             "parameters": [{"name": "v", "group": "Master"}, {"name": "v", "group": "Master"}]})",
         "/parameters/1/name: a second parameter named \"v\""},
    };
    for (const Case& c : cases) {
        try {
            // The last argument is only the name shown in errors; the JSON comes from the string
            // and no file is opened.
            AudioMixer::parse(Serialization::Json::parse(c.json), "Mixer", "Mixer.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << error.what() << "\nwanted: " << c.message;
        }
    }
}

TEST(AudioMixerFileTest, IsReadWithTheLimitsOfEveryGameFile) {
    TestSupport::TempDir folder{"mixer"};
    const auto file = folder.path() / "Mixer.json";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {std::string(100000, '{'),
         "Mixer.json: line 1, column 257: nested deeper than 256 levels of lists and objects"},
        {"{\"format\": 1,\n \"groups\": [}", "Mixer.json: line 2, column 13: malformed JSON: syntax error"},
        {R"({"format": 1, "groups": [{"name": "Master", "volume": -1e999}]})",
         "Mixer.json: /groups/0/volume: expected a number from -1.8E+308 to 1.8E+308, got -1e999"},
    };
    for (const Case& c : cases) {
        // Opening the stream empties the file left by the previous row, and the temporary closes
        // it before load runs.
        std::ofstream(file) << c.text;
        try {
            AudioMixer::load(file);
            ADD_FAILURE() << "accepted " << c.text.substr(0, 40);
        } catch (const FormatException& error) {
            // Compares the beginning of the error, so unlike the parse test this also fixes the
            // file name and position at the front.
            EXPECT_EQ(std::string(error.what()).substr(0, std::strlen(c.message)), c.message);
        }
    }
    // This device yields zero bytes without end, so a reader that waited for the end of the file
    // would not return.
    EXPECT_THROW(AudioMixer::load("/dev/zero"), FormatException) << "read no further than a file may be long";
}

} // namespace
