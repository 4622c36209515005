// StandinSound: the tone recipes. Every parameter comes from a hash of the entry name.
#include "StandinSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "OggToneWriter.h"

namespace standin {

namespace {

constexpr double kTwoPi = 6.283185307179586;

uint32_t nameHash(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A looping sound must end where it starts: whole periods of every tone in the loop.
double wholePeriods(double hz, double seconds) { return std::max(1.0, std::round(hz * seconds)) / seconds; }

// A slow three-note arpeggio over a fifth, left and right a little apart.
std::vector<float> music(uint32_t h, bool loop) {
    const double seconds = loop ? 6.0 : 3.0;
    const int frames = static_cast<int>(seconds * kRate);
    const double root = 110.0 * std::pow(2.0, (h % 12) / 12.0);
    const double notes[3] = {root * 2.0, root * 2.5198, root * 3.0};
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    const double bass = loop ? wholePeriods(root, seconds) : root;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const int step = static_cast<int>(t * 4.0) % 3;
        const double note = loop ? wholePeriods(notes[step], seconds) : notes[step];
        const double beat = std::fmod(t * 4.0, 1.0);
        const double envelope = std::exp(-3.0 * beat) * (loop ? 1.0 : std::min(1.0, (seconds - t) * 4.0));
        const double lead = 0.25 * envelope * std::sin(kTwoPi * note * t);
        const double low = 0.2 * std::sin(kTwoPi * bass * t);
        out[2 * i] = static_cast<float>(low + 0.8 * lead);
        out[2 * i + 1] = static_cast<float>(0.8 * low + lead);
    }
    return out;
}

// A falling or rising chirp with a decay, or a steady hum when it loops. Every third sound is
// stereo (panned), the rest mono.
std::vector<float> sound(uint32_t h, bool loop, bool silent, int& channels) {
    channels = (h % 3 == 0) ? 2 : 1;
    const double seconds = loop ? 1.0 : 0.12 + (h % 9) * 0.06;
    const int frames = static_cast<int>(seconds * kRate);
    const double base = 220.0 + (h >> 4) % 1200;
    const double glide = ((h >> 12) & 1) ? 0.5 : 1.6;
    const double pan = ((h >> 16) % 100) / 100.0;
    std::vector<float> out(static_cast<size_t>(frames) * channels, 0.0f);
    if (silent) return out;
    double phase = 0.0;
    const double hum = wholePeriods(base, seconds);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value;
        if (loop) {
            value = 0.3 * std::sin(kTwoPi * hum * t) + 0.1 * std::sin(kTwoPi * 3.0 * hum * t);
        } else {
            const double hz = base * std::pow(glide, t / seconds);
            phase += kTwoPi * hz / kRate;
            value = 0.5 * std::exp(-4.0 * t / seconds) * std::sin(phase);
        }
        if (channels == 2) {
            out[2 * i] = static_cast<float>(value * (1.0 - pan));
            out[2 * i + 1] = static_cast<float>(value * pan);
        } else {
            out[i] = static_cast<float>(value);
        }
    }
    return out;
}

int serialOf(uint32_t h) { return static_cast<int>(h & 0x7fffffff); }

}  // namespace

std::string encodeMusic(const std::string& name, bool loop) {
    const uint32_t h = nameHash(name);
    return oggtone::encode(music(h, loop), 2, kRate, serialOf(h));
}

std::string encodeSound(const std::string& name, bool loop) {
    const uint32_t h = nameHash(name);
    int channels = 1;
    const bool silent = std::filesystem::path(name).stem() == "silence";
    const std::vector<float> samples = sound(h, loop, silent, channels);
    return oggtone::encode(samples, channels, kRate, serialOf(h));
}

}  // namespace standin
