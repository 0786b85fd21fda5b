// The device mix against real time: the audio callback shares one core with the game.
//   build/release/bin/tessaro_bench --benchmark_filter=Audio
#include "platform/audio/OfflineAudioMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

constexpr int OutputRate = 48000;
constexpr int Voices = 64;
constexpr int Block = 1024; // frames a device callback asks for

std::shared_ptr<const AudioClip> noisyClip(int rate) {
    // Two seconds, so no one-shot ends inside the measured second.
    std::vector<float> samples(static_cast<std::size_t>(2 * rate));
    std::uint32_t state = 1;
    for (float& s : samples) {
        state = state * 1664525u + 1013904223u;
        s = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return std::make_shared<const AudioClip>("noise", 1, rate, std::move(samples));
}

// One second of stereo output with 64 one-shots started at staggered places, in callback-sized
// blocks; the one-shots are started afresh each time (that costs next to nothing).
void mixOneSecond(benchmark::State& state, int clipRate) {
    const auto clip = noisyClip(clipRate);
    std::vector<float> buffer(static_cast<std::size_t>(Block) * 2);
    for (auto _ : state) {
        OfflineAudioMixer mixer(OutputRate, 2);
        for (int i = 0; i < Voices; ++i) {
            AudioVoice voice;
            voice.id = static_cast<VoiceId>(i + 1);
            voice.clip = clip;
            voice.frame = 97.0 * i;
            voice.gain = 1.0f / Voices;
            mixer.startVoice(voice);
        }
        for (int done = 0; done < OutputRate; done += Block) {
            mixer.mix(buffer.data(), std::min(Block, OutputRate - done));
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["voices"] = Voices;
    state.counters["audio_seconds"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Budget: 20 ms (2 % of the second it makes), clips at the output rate (every shipped sound).
void AudioMixSixtyFourOneShotsForOneSecond(benchmark::State& state) {
    mixOneSecond(state, OutputRate);
}
BENCHMARK(AudioMixSixtyFourOneShotsForOneSecond)->Unit(benchmark::kMillisecond);

// For comparison, no budget: 44.1 kHz clips, which the mixer resamples.
void AudioMixSixtyFourResampledOneShotsForOneSecond(benchmark::State& state) {
    mixOneSecond(state, 44100);
}
BENCHMARK(AudioMixSixtyFourResampledOneShotsForOneSecond)->Unit(benchmark::kMillisecond);

} // namespace
