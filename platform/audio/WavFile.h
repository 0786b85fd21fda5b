#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// RIFF WAVE files: reads integer PCM (8, 16, 24, 32 bit) and 32-bit float, mono or stereo; writes
// 16-bit PCM. Bad files raise FormatException naming the file and what is wrong.
class WavFile {
public:
    static AudioClip read(const std::filesystem::path& file, std::string clipName);
    // fileName only appears in messages.
    static AudioClip decode(std::span<const std::uint8_t> bytes, std::string clipName, const std::string& fileName);

    // Samples are clamped to [-1, 1] and rounded to the nearest step.
    static std::vector<std::uint8_t> encode16(const AudioClip& clip);
    // Writes a temporary file beside the target and renames it, so a reader never sees half a file.
    static void write16(const std::filesystem::path& file, const AudioClip& clip);
};

} // namespace Platform
