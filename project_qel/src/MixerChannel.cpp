// MixerChannel: nearest-sample resampling with a linear balance law; fades advance per output
// frame. Positions are kept inside the source's buffer whatever the frequency or the cursor.
#include "MixerChannel.h"

#include <algorithm>

#include "ErrorManager.h"
#include "Mixer.h"
#include "MixerOGG.h"

MixerChannel::MixerChannel(MixerOGG* source_, Mixer* mixer_) : source(source_), mixer(mixer_) {
    QEL_ASSERT(source != nullptr);
    frequency = static_cast<float>(source->sampleRate);
    source->refill(playCursor, playMax);
}

void MixerChannel::computePan(Gains& g) const {
    g.left = 1.0f - std::clamp(pan / 1000.0f, 0.0f, 1.0f);
    g.right = std::clamp((pan + 1000.0f) / 1000.0f, 0.0f, 1.0f);
    g.gainLeft = g.left * g.gain;
    g.gainRight = g.right * g.gain;
}

void MixerChannel::computeGain(Gains& g) const {
    const float master = category == 1 ? mixer->musicVolume : mixer->soundVolume;
    g.gain = static_cast<float>(static_cast<double>(volume) / 1000.0 * static_cast<double>(master));
    g.gainLeft = g.left * g.gain;
    g.gainRight = g.right * g.gain;
}

double MixerChannel::computeStep(float outputRate) const {
    if (!(outputRate > 0.0f) || !(frequency > 0.0f)) return 0.0;
    return static_cast<double>(frequency / outputRate);
}

void MixerChannel::mixChannel(float* out, int32_t numSamples) {
    if (!playing || numSamples <= 0) return;
    // Whole frames only: an odd count would make the last right value land past the end.
    float* const end = out + (numSamples & ~1);

    while (out < end) {
        if (!source->refill(playCursor, playMax)) {
            bMarkedForDeletion = 1;
            return;
        }
        const float outputRate = static_cast<float>(mixer->spec.freq);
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
        computeGain(g);
        computePan(g);
        double step = computeStep(outputRate);

        if (panFadeFrames != 0 || volumeFadeFrames != 0 || frequencyFadeFrames != 0) {
            while (out < end) {
                if (panFadeFrames > 0) {
                    pan += panStep;
                    computePan(g);
                    --panFadeFrames;
                }
                if (volumeFadeFrames > 0) {
                    volume += volumeStep;
                    computeGain(g);
                    --volumeFadeFrames;
                    if (volumeFadeFrames == 0 && volume < 1.0f) {
                        bMarkedForDeletion = 1;
                        return;
                    }
                }
                if (frequencyFadeFrames > 0) {
                    frequency += frequencyStep;
                    step = computeStep(outputRate);
                    --frequencyFadeFrames;
                }
                const int32_t i = static_cast<int32_t>(position);
                out[0] += samples[2 * i] * g.gainLeft;
                out[1] += samples[2 * i + 1] * g.gainRight;
                out += 2;
                position += step;
                if (position >= lastFrame) break;
            }
        } else {
            while (out < end) {
                const int32_t i = static_cast<int32_t>(position);
                out[0] += samples[2 * i] * g.gainLeft;
                out[1] += samples[2 * i + 1] * g.gainRight;
                out += 2;
                position += step;
                if (position >= lastFrame) break;
            }
        }
        // The fraction and any overshoot past the buffer's end are dropped.
        playCursor = position >= lastFrame ? playMax : static_cast<int32_t>(position) * 2;
    }
}
