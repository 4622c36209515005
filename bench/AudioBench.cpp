// Audio benchmark: the CPU time the software mixer spends per second of output at 22,050 Hz with
// 8, 32 and 64 channels playing looping sounds (no device: the mix call on a buffer), and how many
// times faster than real time a generated Ogg Vorbis tone decodes, whole and block by block.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>


#include "BenchEngine.h"
#include "ByteBuffer.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "OggToneWriter.h"
#include "Qel.h"

namespace {

constexpr int kRate = 22050;
constexpr Uint16 kFrames = 2048;   // what the default 0.1 s mix buffer gives at 22,050 Hz

SDL_AudioSpec deviceSpec() {
    SDL_AudioSpec spec;
    SDL_zero(spec);
    spec.freq = kRate;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = kFrames;
    spec.size = kFrames * 4u;
    return spec;
}

// A stereo chord of the given length in seconds, as loud as a game effect.
const std::string& toneFile(int seconds) {
    static std::vector<std::string> files(16);
    std::string& file = files.at(static_cast<size_t>(seconds));
    if (file.empty())
        file = oggtone::encode(oggtone::sine(seconds * kRate, kRate, {330.0f, 495.0f}, 0.3f), 2, kRate, seconds);
    return file;
}

// Reported as CPU seconds per second of audio (so 0.5 ms shows as 500u).
void reportPerAudioSecond(benchmark::State& state, double audioSecondsPerIteration) {
    state.counters["cpu_per_audio_s"] =
        benchmark::Counter(audioSecondsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

// Arguments: channels, and whether every channel plays at its own pitch (as Sound::play's random
// pitch does) with a volume fade running, which takes the mixer's slower per-frame path.
void BM_MixLoopingChannels(benchmark::State& state) {
    startBenchEngine();   // mixers and sources are engine objects
    const int channels = static_cast<int>(state.range(0));
    const bool varied = state.range(1) != 0;
    const std::string& file = toneFile(1);
    const ByteBuffer bytes(file.data(), static_cast<int32_t>(file.size()));
    MixerOGGstatic source(&bytes, true, 64);

    Mixer mixer(deviceSpec());
    const float share = 1.0f / static_cast<float>(channels);
    for (int i = 0; i < channels; ++i) {
        const int32_t id = mixer.allocateChannel(&source, 0);
        const float spread = static_cast<float>(i) * share;
        mixer.setChannelPlayPosition(id, spread);
        mixer.setChannelVolume(id, share, 0.0);
        if (varied) {
            mixer.setChannelFrequency(id, static_cast<float>(kRate) * (0.9f + 0.2f * spread), 0.0);
            mixer.setChannelPan(id, 2.0f * spread - 1.0f, 0.0);
            // A day-long fade: still running when the benchmark ends.
            mixer.setChannelVolume(id, 0.5f * share, 86400.0);
        }
        mixer.startChannel(id);
    }
    std::vector<uint8_t> out(deviceSpec().size);
    for (auto _ : state) {
        mixer.mix(out.data(), static_cast<int32_t>(out.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (mixer.getChannelCount() != channels) state.SkipWithError("a looping channel ended");
    reportPerAudioSecond(state, static_cast<double>(kFrames) / kRate);
}

// Decodes a 10-second stereo tone whole, as a sound effect is loaded.
void BM_DecodeWhole(benchmark::State& state) {
    startBenchEngine();   // mixers and sources are engine objects
    const std::string& file = toneFile(10);
    const ByteBuffer bytes(file.data(), static_cast<int32_t>(file.size()));
    int32_t frames = 0;
    for (auto _ : state) {
        MixerOGGstatic source(&bytes, false, 1);
        frames = source.bufferValues / 2;
        benchmark::DoNotOptimize(source.buffer.data());
    }
    if (frames != 10 * kRate) state.SkipWithError("short decode");
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsIterationInvariantRate);
}

// Decodes the same tone block by block, as music is decoded inside the mix.
void BM_DecodeStreamed(benchmark::State& state) {
    startBenchEngine();   // mixers and sources are engine objects
    const std::string& file = toneFile(10);
    const ByteBuffer bytes(file.data(), static_cast<int32_t>(file.size()));
    MixerOGGstream stream(&bytes, false, 1);
    int64_t frames = 0;
    for (auto _ : state) {
        stream.setPosition(0.0f);
        int32_t cursor = -1, max = -1;
        frames = 0;
        while (stream.refill(cursor, max)) {
            frames += (max - cursor) / 2;
            cursor = max;   // the channel used the whole block
        }
    }
    if (frames != 10 * kRate) state.SkipWithError("short decode");
    state.counters["x_realtime"] =
        benchmark::Counter(static_cast<double>(frames) / kRate, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_MixLoopingChannels)
    ->ArgNames({"channels", "varied"})
    ->ArgsProduct({{8, 32, 64}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeStreamed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
