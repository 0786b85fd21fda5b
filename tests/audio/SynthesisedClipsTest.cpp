/*
 * Checks the shipped sound files themselves against a table of expected names and lengths. The
 * first test looks at format and duration, the second at loudness and at the ends of one-shot
 * clips, and the third at the seam of looping ones. The files are built by a separate tool and
 * must be in place before these tests run.
 */
#include "audio/AudioFixture.h"

#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

using namespace Platform;

namespace {

// The loop flag decides which checks apply: clips played once must begin and end near zero, while
// loops need only join up smoothly.
struct Expected {
    const char* name;
    float shortest; // seconds
    float longest;
    bool loop;
};

// Every clip the game asks for, by the name scenes use.
const Expected clips[] = {
    {"footstep_stone", 0.05f, 0.4f, false},
    {"footstep_wood", 0.05f, 0.4f, false},
    {"bump", 0.1f, 0.6f, false},
    {"refused", 0.1f, 0.4f, false},
    {"coin", 0.2f, 1.0f, false},
    {"key", 0.3f, 1.5f, false},
    {"door", 0.5f, 2.5f, false},
    {"chest_open", 0.3f, 0.6f, false},
    {"button_press", 0.03f, 0.3f, false},
    {"button_release", 0.03f, 0.3f, false},
    {"cannon_shot", 0.4f, 2.0f, false},
    {"dirt_throw", 0.15f, 1.0f, false},
    {"impact", 0.15f, 1.0f, false},
    {"dirt_splat", 0.15f, 1.0f, false},
    {"ammunition", 0.2f, 1.0f, false},
    {"explosion", 1.0f, 3.0f, false},
    {"ui_click", 0.01f, 0.15f, false},
    {"revive", 0.6f, 2.5f, false},
    {"level_complete", 1.0f, 4.0f, false},
    {"menu_theme", 4.0f, 30.0f, true},
    {"level_theme", 4.0f, 30.0f, true},
    {"world_theme", 4.0f, 30.0f, true},
};

// A file that cannot be opened gives an empty vector, not an error, so callers check the size
// before indexing.
std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SynthesisedClipsTest, EveryClipIsSixteenBitAtAStandardRateWithASensibleLength) {
    for (const Expected& e : clips) {
        const auto file = AudioTesting::ShippedAudio / (std::string(e.name) + ".wav");
        // Fatal, so the first missing file ends the test and the clips after it are not looked at.
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << file << " (built by tessaro_synth)";
        const auto bytes = bytesOf(file);
        // 44 bytes is the size of a plain WAV header. In that layout bytes 34 and 35 hold the bits
        // per sample, low byte first, so 16 is stored as 16, 0.
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16) << e.name << ": bits per sample";
        const AudioClip clip = WavFile::decode(bytes, e.name, file.filename().string());
        EXPECT_TRUE(clip.sampleRate() == 48000 || clip.sampleRate() == 44100) << e.name;
        EXPECT_GE(clip.length(), e.shortest) << e.name;
        EXPECT_LE(clip.length(), e.longest) << e.name;
    }
}

TEST(SynthesisedClipsTest, NoClipClipsOrIsSilentAndOneShotsStartAndEndOnSilence) {
    for (const Expected& e : clips) {
        const AudioClip clip = WavFile::read(AudioTesting::ShippedAudio / (std::string(e.name) + ".wav"), e.name);
        ASSERT_GT(clip.frames(), 0) << e.name;
        const auto& s = clip.samples();
        // Compares by magnitude, so a negative peak counts as much as a positive one; the outer
        // abs() then drops its sign.
        const float peak =
            std::abs(*std::max_element(s.begin(), s.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
        // The limit is the largest positive 16-bit sample as a float, and a single sample reaching
        // it fails the clip.
        EXPECT_LT(peak, 32767.0f / 32768.0f) << e.name << " reaches full scale";
        EXPECT_GT(peak, 0.2f) << e.name << " is nearly silent";
        // Loops are left out because they may start at any level; what counts for them is the step
        // from end to start.
        if (!e.loop) {
            for (int c = 0; c < clip.channels(); ++c) {
                EXPECT_LT(std::abs(clip.sample(0, c)), 1e-3f) << e.name << " starts with a click";
                EXPECT_LT(std::abs(clip.sample(clip.frames() - 1, c)), 1e-3f) << e.name << " ends with a click";
            }
        }
    }
}

// A jump at the seam would be heard as a click on every repeat.
TEST(SynthesisedClipsTest, TheLoopsLastSampleRunsIntoTheFirstWithoutAJump) {
    for (const Expected& e : clips) {
        if (!e.loop) {
            continue;
        }
        const AudioClip clip = WavFile::read(AudioTesting::ShippedAudio / (std::string(e.name) + ".wav"), e.name);
        // At least two frames are needed, or the mean step below would divide by zero.
        ASSERT_GT(clip.frames(), 1);
        for (int c = 0; c < clip.channels(); ++c) {
            // The step across the seam is measured against the clip's own steps from sample to
            // sample: a cut waveform jumps by far more than its usual step.
            double sum = 0;
            for (std::int64_t f = 1; f < clip.frames(); ++f) {
                sum += std::abs(clip.sample(f, c) - clip.sample(f - 1, c));
            }
            const double meanStep = sum / static_cast<double>(clip.frames() - 1);
            const double seam = std::abs(clip.sample(0, c) - clip.sample(clip.frames() - 1, c));
            // The limit scales with the clip: a mean step of 0.01 allows a seam of up to 0.02, so
            // a lively waveform may step further than a smooth one.
            EXPECT_LE(seam, 2.0 * meanStep) << e.name << " channel " << c << ": mean step " << meanStep;
        }
    }
}

} // namespace
