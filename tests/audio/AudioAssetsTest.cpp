/*
 * Checks how WAV bytes become clips and how a folder of WAV files is served by name. Most decoder
 * cases build their input in memory with wavBytes, which writes the header fields as told, so a
 * test can describe formats that the encoder does not produce. The round trip test goes through
 * encode16 and decode instead. The library test needs real files, so it writes them to a temporary
 * folder first and then loads through AudioClipLibrary.
 */
#include "audio/AudioFixture.h"

#include "platform/Errors.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/WavFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>

using namespace Platform;

namespace {

// A WAV file around raw sample bytes, with the format fields given.
std::vector<std::uint8_t> wavBytes(std::uint16_t code, int channels, int rate, int bits,
                                   const std::vector<std::uint8_t>& data) {
    // WAV numbers are little-endian, so the low byte goes first; u32 relies on the same order for
    // its two halves.
    auto u16 = [](std::vector<std::uint8_t>& out, unsigned v) {
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    };
    auto u32 = [&](std::vector<std::uint8_t>& out, unsigned v) {
        u16(out, v & 0xFFFF);
        u16(out, v >> 16);
    };
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own 8 byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36, plus the samples. No pad byte is added after an odd number of data
    // bytes.
    u32(out, static_cast<unsigned>(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(out, 16);
    u16(out, code);
    u16(out, static_cast<unsigned>(channels));
    u32(out, static_cast<unsigned>(rate));
    // Multiplying before dividing keeps bit depths that are not whole bytes meaningful: 48000 * 1
    // * 12 / 8 is 72000, where 12 / 8 first would give 48000.
    u32(out, static_cast<unsigned>(rate * channels * bits / 8));
    u16(out, static_cast<unsigned>(channels * bits / 8));
    u16(out, static_cast<unsigned>(bits));
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(out, static_cast<unsigned>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(WavFileTest, SixteenBitFilesRoundTripWithinOneStep) {
    // Six interleaved samples on two channels make three frames. The last one, 1.5, lies outside
    // the range on purpose.
    const AudioClip clip("stereo", 2, 44100, {0.0f, 1.0f, -1.0f, 0.25f, -0.333f, 1.5f});
    const auto bytes = WavFile::encode16(clip);
    const AudioClip back = WavFile::decode(bytes, "back", "back.wav");
    EXPECT_EQ(back.channels(), 2);
    EXPECT_EQ(back.sampleRate(), 44100);
    EXPECT_EQ(back.frames(), 3);
    const float expected[] = {0.0f, 1.0f, -1.0f, 0.25f, -0.333f, 1.0f}; // written clamped
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(back.samples()[i], expected[i], 1.0f / 32767) << i;
    }
}

TEST(WavFileTest, ReadsEightAndTwentyFourBitIntegersAndFloats) {
    float half = -0.5f;
    std::vector<std::uint8_t> floatBytes(4);
    // The bytes are taken in the host's order, which matches the file's order on a little-endian
    // machine.
    std::memcpy(floatBytes.data(), &half, 4);
    struct Case {
        std::uint16_t code;
        int bits;
        std::vector<std::uint8_t> data;
        float value;
    };
    // Eight-bit samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5. The wider
    // integers are signed: 0xC00000 is -4194304, and divided by 8388608 that is -0.5.
    const Case cases[] = {
        {1, 8, {192}, 0.5f},
        {1, 24, {0x00, 0x00, 0xC0}, -0.5f},
        {1, 32, {0x00, 0x00, 0x00, 0x40}, 0.5f},
        {3, 32, floatBytes, -0.5f},
    };
    for (const Case& c : cases) {
        const AudioClip clip = WavFile::decode(wavBytes(c.code, 1, 48000, c.bits, c.data), "x", "x.wav");
        ASSERT_EQ(clip.frames(), 1) << c.bits << " bits";
        EXPECT_FLOAT_EQ(clip.samples()[0], c.value) << c.bits << " bits";
    }
}

TEST(WavFileTest, BadFilesSayWhatIsWrong) {
    const std::vector<std::uint8_t> one16{0x00, 0x40};
    struct Case {
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    auto truncated = wavBytes(1, 1, 48000, 16, {0, 0, 0, 0});
    // The header still announces four data bytes, but only two are left.
    truncated.resize(truncated.size() - 2);
    auto withoutData = wavBytes(1, 1, 48000, 16, {});
    // 36 bytes are the 12 byte RIFF header and the 24 byte fmt chunk, so the file ends cleanly
    // before any data chunk.
    withoutData.resize(36);
    const Case cases[] = {
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "bad.wav: not a RIFF WAVE file"},
        {wavBytes(2, 1, 48000, 4, one16), "format code 2 is not PCM or float samples"},
        {wavBytes(1, 1, 48000, 12, one16), "12-bit samples are not supported"},
        {wavBytes(1, 6, 48000, 16, one16), "6 channels (only mono and stereo play)"},
        {wavBytes(1, 1, 0, 16, one16), "sample rate 0 is out of range"},
        {truncated, "chunk \"data\" runs past the end"},
        {withoutData, "no data chunk"},
    };
    for (const Case& c : cases) {
        try {
            WavFile::decode(c.bytes, "bad", "bad.wav");
            // Reached only if decode did not throw. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(AudioClipLibraryTest, LoadsEachNameOnceAndRefusesUnknownNames) {
    TestSupport::TempDir folder("clips");
    WavFile::write16(folder.path() / "beep.wav", AudioTesting::constantClip("beep", 0.01));
    AudioClipLibrary library(folder.path());
    const auto first = library.load("beep");
    EXPECT_EQ(first->name(), "beep");
    EXPECT_EQ(first->frames(), 480);
    // Comparing the two pointers proves that the second load returned the same object, not an
    // equal copy.
    EXPECT_EQ(library.load("beep"), first) << "one clip object per name";

    for (const char* name : {"boop", "../clips/beep", ""}) {
        EXPECT_THROW(library.load(name), ArgumentException) << name;
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before load reads it.
    std::ofstream(folder.path() / "broken.wav") << "not a wave";
    EXPECT_THROW(library.load("broken"), FormatException);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / "beep.wav"));
    // The two entries are beep.wav and broken.wav; anything left over from write16 would make a
    // third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2)
        << "the temporary file of the write is gone";
}

} // namespace
