// Helpers of the audio tests: a sample source with known samples, a mixer on a made-up device,
// and Ogg Vorbis fixtures encoded in memory from synthetic tones.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../tools/soundgen/OggToneWriter.h"
#include "ByteBuffer.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"

namespace audiotest {

// A sound whose buffer holds exactly the given stereo values and which refills as a decoded sound
// does: a new channel starts at 0, the end loops or finishes. Counts its refills.
class FakeSource : public MixerOGGstatic {
public:
    FakeSource(std::vector<float> values, int32_t rate, bool loop_ = false, int32_t playbacks = 5)
        : MixerOGGstatic(std::move(values), rate, loop_, playbacks) {}
    bool refill(int32_t& cursor, int32_t& max) override {
        ++refills;
        return MixerOGGstatic::refill(cursor, max);
    }
    int refills = 0;
};

// A granted device description as SDL would fill it.
inline SDL_AudioSpec deviceSpec(int freq = 22050, SDL_AudioFormat format = AUDIO_S16LSB, Uint16 samples = 64) {
    SDL_AudioSpec spec;
    SDL_zero(spec);
    spec.freq = freq;
    spec.format = format;
    spec.channels = 2;
    spec.samples = samples;
    spec.size = static_cast<Uint32>(samples) * 2 * (SDL_AUDIO_BITSIZE(format) / 8);
    return spec;
}

inline ByteBuffer toBuffer(const std::string& bytes) {
    return ByteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A low tone (few hundred Hz) at half amplitude: mono, or stereo with a silent left side.
inline std::string monoTone(int frames, int rate = 22050, int serial = 1) {
    return oggtone::encode(oggtone::sine(frames, rate, {330.0f}, 0.5f), 1, rate, serial);
}
inline std::string stereoTone(int frames, int rate = 22050, int serial = 2) {
    return oggtone::encode(oggtone::sine(frames, rate, {0.0f, 440.0f}, 0.5f), 2, rate, serial);
}

}  // namespace audiotest
