/*
 * Converts between WAV bytes and clips of float samples. Reading loads the whole file, walks its
 * chunks to find the format and the data, and only then decodes the samples, so the two chunks may
 * come in either order. Writing builds the full byte image in memory and puts it on disk through a
 * temporary file. The small helpers take and put multi-byte values low byte first, whatever the
 * machine's own order.
 */
#include "platform/audio/WavFile.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>

namespace Platform {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

std::uint16_t read16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t read32(const std::uint8_t* p) {
    // Each byte is widened to 32 unsigned bits first, since a top byte of 0x80 or more shifted by
    // 24 would not fit an int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// Scales one sample to [-1, 1]. The width must have passed readFormat(), because any other width
// falls into the 32-bit case.
float decodeSample(const std::uint8_t* p, const Format& format) {
    switch (format.bits) {
    case 8:
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(read16(p))) / 32768.0f;
    case 24: {
        std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
        // Bit 23 is the sign: bytes FF FF FF read as 0xFFFFFF, and taking off 0x1000000 gives -1.
        if (v & 0x800000) {
            v -= 0x1000000;
        }
        return static_cast<float>(v) / 8388608.0f;
    }
    default: // 32
        if (format.code == FormatFloat) {
            float v;
            const std::uint32_t bits = read32(p);
            std::memcpy(&v, &bits, sizeof v);
            return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        }
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(read32(p))) / 2147483648.0);
    }
}

// The chunk must hold size readable bytes, which decode() checks before the call. The byte rate
// and block size at offsets 8 to 13 are not read, as decode() works out the frame size from
// channels and bits.
Format readFormat(const std::uint8_t* chunk, std::uint32_t size, const std::string& file) {
    auto fail = [&](const std::string& what) -> Format { throw FormatException(file + ": " + what); };
    if (size < 16) {
        return fail("the format chunk is " + std::to_string(size) + " bytes, too short");
    }
    Format format;
    format.code = read16(chunk);
    format.channels = read16(chunk + 2);
    format.sampleRate = static_cast<int>(read32(chunk + 4));
    format.bits = read16(chunk + 14);
    if (format.code == FormatExtensible) {
        // Checked before the read at offset 24, which the 16-byte minimum above does not cover.
        if (size < 40) {
            return fail("the extensible format chunk is too short");
        }
        format.code = read16(chunk + 24); // the sub-format's first two bytes are the plain code
    }
    if (format.code != FormatPcm && format.code != FormatFloat) {
        return fail("format code " + std::to_string(format.code) + " is not PCM or float samples");
    }
    const bool bitsOk = format.code == FormatFloat
                            ? format.bits == 32
                            : (format.bits == 8 || format.bits == 16 || format.bits == 24 || format.bits == 32);
    if (!bitsOk) {
        return fail(std::to_string(format.bits) + "-bit samples are not supported");
    }
    if (format.channels != 1 && format.channels != 2) {
        return fail(std::to_string(format.channels) + " channels (only mono and stereo play)");
    }
    // A stored rate above the int range turns negative in the cast, so the lower bound catches it
    // as well.
    if (format.sampleRate <= 0 || format.sampleRate > 384000) {
        return fail("sample rate " + std::to_string(format.sampleRate) + " is out of range");
    }
    return format;
}

} // namespace

AudioClip WavFile::read(const std::filesystem::path& file, std::string clipName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw FormatException(file.filename().string() + ": cannot be opened");
    }
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, std::move(clipName), file.filename().string());
}

AudioClip WavFile::decode(std::span<const std::uint8_t> bytes, std::string clipName, const std::string& fileName) {
    auto fail = [&](const std::string& what) { throw FormatException(fileName + ": " + what); };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        fail("not a RIFF WAVE file");
    }
    std::optional<Format> format;
    std::span<const std::uint8_t> data;
    // Tells an empty data chunk, which is accepted here, from none at all.
    bool haveData = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t size = read32(header + 4);
        const std::size_t body = at + 8;
        // Comparing with what is left avoids a sum that could overflow where size_t has 32 bits.
        // The loop condition keeps body within bytes.size(), so the subtraction cannot wrap.
        if (size > bytes.size() - body) {
            fail("chunk \"" + std::string(reinterpret_cast<const char*>(header), 4) + "\" runs past the end");
        }
        if (std::memcmp(header, "fmt ", 4) == 0) {
            format = readFormat(bytes.data() + body, size, fileName);
        } else if (std::memcmp(header, "data", 4) == 0) {
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. Unknown chunks are passed
        // over the same way, and a repeated format or data chunk replaces the earlier one.
        at = body + size + (size & 1); // chunks are padded to even sizes
    }
    if (!format) {
        fail("no format chunk");
    }
    if (!haveData) {
        fail("no data chunk");
    }
    const std::size_t bytesPerSample = static_cast<std::size_t>(format->bits / 8);
    const std::size_t frameBytes = bytesPerSample * static_cast<std::size_t>(format->channels);
    // Only whole frames count: 10 data bytes of 16-bit stereo have 4-byte frames, so count is 2 *
    // 2 = 4 samples and the last 2 bytes are dropped.
    const std::size_t count = (data.size() / frameBytes) * static_cast<std::size_t>(format->channels);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = decodeSample(data.data() + i * bytesPerSample, *format);
    }
    return AudioClip(std::move(clipName), format->channels, format->sampleRate, std::move(samples));
}

std::vector<std::uint8_t> WavFile::encode16(const AudioClip& clip) {
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, FormatPcm);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : clip.samples()) {
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Scaling by 32767 keeps +1 inside 16 bits, where 32768 would not fit. Since decoding
        // divides by 32768, a full-scale 1 reads back as about 0.99997.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

void WavFile::write16(const std::filesystem::path& file, const AudioClip& clip) {
    const std::vector<std::uint8_t> bytes = encode16(clip);
    // Two builds may write the same sounds at once: each writes its own temporary file.
    std::filesystem::path temporary = file;
    temporary += ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw InvalidOperationException(file.string() + ": cannot be written");
        }
    }
    // The stream is closed at the end of the block above, before the rename, because closing is
    // what hands over the last buffered bytes.
    std::filesystem::rename(temporary, file);
}

} // namespace Platform
