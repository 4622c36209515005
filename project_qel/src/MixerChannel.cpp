// MixerChannel: nearest-sample resampling with a linear balance law; fades advance per output
// frame. Positions are kept inside the source's buffer whatever the frequency or the cursor.
#include "MixerChannel.h"

#include <algorithm>
#include <cmath>

#include "ErrorManager.h"
#include "Mixer.h"
#include "MixerOGG.h"

namespace {

float panLeft(float pan) { return 1.0f - std::clamp(pan / 1000.0f, 0.0f, 1.0f); }
float panRight(float pan) { return std::clamp((pan + 1000.0f) / 1000.0f, 0.0f, 1.0f); }

float volumeGain(float volume, double master) {
    return static_cast<float>(static_cast<double>(volume) / 1000.0 * master);
}

// Source frames per output frame; a frequency below 0 holds the position like 0 does.
double frameStep(float frequency, float outputRate) {
    if (!(outputRate > 0.0f) || !(frequency > 0.0f)) return 0.0;
    return static_cast<double>(frequency / outputRate);
}

// A read position counted in 2^-32 frames. The double position steps by exact additions as long
// as every position it reaches is a multiple of one power of two with at most 53 significant bits;
// then this integer walk visits the same frames and ends on the same position, without the
// latency of a floating-point add per frame.
constexpr int kFractionBits = 32;
constexpr uint64_t kWholeFrame = uint64_t{1} << kFractionBits;
constexpr double kWholeFrameF = 4294967296.0;

struct FixedWalk {
    uint64_t position = 0;
    uint64_t step = 0;
    uint64_t last = 0;
};

bool toFixedWalk(double position, double step, double lastFrame, FixedWalk& walk) {
    // The comparisons also turn away NaN and infinities.
    if (!(position >= 0.0 && position < lastFrame && lastFrame <= 2147483647.0)) return false;
    if (!(step >= 0.0 && step <= 1048576.0)) return false;
    const double p = position * kWholeFrameF;
    const double s = step * kWholeFrameF;
    const double l = lastFrame * kWholeFrameF;
    if (p != std::floor(p) || s != std::floor(s) || l != std::floor(l)) return false;
    walk.position = static_cast<uint64_t>(p);
    walk.step = static_cast<uint64_t>(s);
    walk.last = static_cast<uint64_t>(l);
    // Every position reached lies below last + step and is a multiple of 2^zeros.
    const int zeros = __builtin_ctzll(walk.position | walk.step | kWholeFrame);
    return ((walk.last + walk.step) >> zeros) < (uint64_t{1} << 53);
}

// Step of exactly one frame: source and output run side by side, which the compiler vectorises.
void addFrames(float* __restrict out, const float* __restrict in, int32_t frames, float gainLeft, float gainRight) {
    const int32_t values = 2 * frames;
    int32_t v = 0;
    for (; v + 4 <= values; v += 4) {
        out[v] += in[v] * gainLeft;
        out[v + 1] += in[v + 1] * gainRight;
        out[v + 2] += in[v + 2] * gainLeft;
        out[v + 3] += in[v + 3] * gainRight;
    }
    for (; v < values; v += 2) {
        out[v] += in[v] * gainLeft;
        out[v + 1] += in[v + 1] * gainRight;
    }
}

void addResampled(float* __restrict out, const float* __restrict samples, uint64_t position, uint64_t step,
                  int32_t frames, float gainLeft, float gainRight) {
    for (int32_t f = 0; f < frames; ++f) {
        const float* frame = samples + 2 * (position >> kFractionBits);
        out[2 * f] += frame[0] * gainLeft;
        out[2 * f + 1] += frame[1] * gainRight;
        position += step;
    }
}

}  // namespace

MixerChannel::MixerChannel(MixerOGG* source_, Mixer* mixer_) : source(source_), mixer(mixer_) {
    QEL_ASSERT(source != nullptr);
    frequency = static_cast<float>(source->sampleRate);
    source->refill(playCursor, playMax);
}

double MixerChannel::masterVolume() const {
    return static_cast<double>(category == 1 ? mixer->musicVolume : mixer->soundVolume);
}

void MixerChannel::computeGains(Gains& g) const {
    g.gain = volumeGain(volume, masterVolume());
    g.left = panLeft(pan);
    g.right = panRight(pan);
    g.gainLeft = g.left * g.gain;
    g.gainRight = g.right * g.gain;
}

int32_t MixerChannel::mixSteady(float* __restrict out, int32_t frames, const float* __restrict samples,
                                double& position, double lastFrame, double step, const Gains& g) {
    const float gainLeft = g.gainLeft;
    const float gainRight = g.gainRight;
    FixedWalk walk;
    if (toFixedWalk(position, step, lastFrame, walk)) {
        uint64_t count = static_cast<uint64_t>(frames);
        if (walk.step > 0) count = std::min(count, (walk.last - walk.position + walk.step - 1) / walk.step);
        const int32_t n = static_cast<int32_t>(count);
        if (walk.step == kWholeFrame)
            addFrames(out, samples + 2 * (walk.position >> kFractionBits), n, gainLeft, gainRight);
        else
            addResampled(out, samples, walk.position, walk.step, n, gainLeft, gainRight);
        position = static_cast<double>(walk.position + count * walk.step) / kWholeFrameF;
        return n;
    }
    // Positions the integer walk cannot mirror exactly take the frame-by-frame way.
    int32_t done = 0;
    while (done < frames) {
        const int32_t i = static_cast<int32_t>(position);
        out[2 * done] += samples[2 * i] * gainLeft;
        out[2 * done + 1] += samples[2 * i + 1] * gainRight;
        ++done;
        position += step;
        if (position >= lastFrame) break;
    }
    return done;
}

int32_t MixerChannel::mixFading(float* __restrict out, int32_t frames, const float* __restrict samples,
                                double& position, double lastFrame, double& step, Gains& g, float outputRate) {
    const double master = masterVolume();
    float curPan = pan, curVolume = volume, curFrequency = frequency;
    int32_t panLeftFrames = panFadeFrames, volumeLeftFrames = volumeFadeFrames;
    int32_t frequencyLeftFrames = frequencyFadeFrames;
    const float panDelta = panStep, volumeDelta = volumeStep, frequencyDelta = frequencyStep;
    float left = g.left, right = g.right, gain = g.gain, gainLeft = g.gainLeft, gainRight = g.gainRight;
    double pos = position, frameAdvance = step;

    // Once every fade has run out the rest of the call is steady.
    const int32_t fadeSpan = std::max({panLeftFrames, volumeLeftFrames, frequencyLeftFrames, 0});
    const int32_t limit = std::min(frames, fadeSpan);
    int32_t done = 0;
    bool silenced = false;

    while (done < limit) {
        if (panLeftFrames > 0) {
            curPan += panDelta;
            left = panLeft(curPan);
            right = panRight(curPan);
            gainLeft = left * gain;
            gainRight = right * gain;
            --panLeftFrames;
        }
        if (volumeLeftFrames > 0) {
            curVolume += volumeDelta;
            gain = volumeGain(curVolume, master);
            gainLeft = left * gain;
            gainRight = right * gain;
            --volumeLeftFrames;
            if (volumeLeftFrames == 0 && curVolume < 1.0f) {
                silenced = true;
                break;
            }
        }
        if (frequencyLeftFrames > 0) {
            curFrequency += frequencyDelta;
            frameAdvance = frameStep(curFrequency, outputRate);
            --frequencyLeftFrames;
        }
        const int32_t i = static_cast<int32_t>(pos);
        out[2 * done] += samples[2 * i] * gainLeft;
        out[2 * done + 1] += samples[2 * i + 1] * gainRight;
        ++done;
        pos += frameAdvance;
        if (pos >= lastFrame) break;
    }

    pan = curPan;
    volume = curVolume;
    frequency = curFrequency;
    panFadeFrames = panLeftFrames;
    volumeFadeFrames = volumeLeftFrames;
    frequencyFadeFrames = frequencyLeftFrames;
    if (silenced) return -1;
    g.left = left;
    g.right = right;
    g.gain = gain;
    g.gainLeft = gainLeft;
    g.gainRight = gainRight;
    position = pos;
    step = frameAdvance;
    return done;
}

void MixerChannel::mixChannel(float* out, int32_t numSamples) {
    if (!playing || numSamples <= 0) return;
    // Whole frames only: an odd count would make the last right value land past the end.
    float* const end = out + (numSamples & ~1);
    // Neither can change during a mix: setters wait for the audio lock.
    const float outputRate = static_cast<float>(mixer->spec.freq);

    while (out < end) {
        if (!source->refill(playCursor, playMax)) {
            bMarkedForDeletion = 1;
            return;
        }
        QEL_ASSERT(playCursor%2==0);
        QEL_ASSERT(playMax%2==0);
        // A source must hand out a non-empty stretch of its own buffer; anything else ends the
        // channel rather than read outside the buffer or spin here forever.
        if (playCursor < 0 || playCursor >= playMax || playMax > static_cast<int32_t>(source->buffer.size())) {
            bMarkedForDeletion = 1;
            return;
        }
        const float* samples = source->buffer.data();
        double position = playCursor / 2;
        const double lastFrame = playMax / 2;

        Gains g;
        computeGains(g);
        double step = frameStep(frequency, outputRate);

        const int32_t frames = static_cast<int32_t>((end - out) / 2);
        int32_t done = 0;
        if (panFadeFrames != 0 || volumeFadeFrames != 0 || frequencyFadeFrames != 0) {
            done = mixFading(out, frames, samples, position, lastFrame, step, g, outputRate);
            if (done < 0) {
                bMarkedForDeletion = 1;
                return;
            }
        }
        if (done < frames && position < lastFrame)
            done += mixSteady(out + 2 * done, frames - done, samples, position, lastFrame, step, g);
        out += 2 * done;
        // The fraction and any overshoot past the buffer's end are dropped.
        playCursor = position >= lastFrame ? playMax : static_cast<int32_t>(position) * 2;
    }
}
