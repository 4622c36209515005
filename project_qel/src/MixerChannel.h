// MixerChannel: one playback of one sample source inside the mixer: its read position in the
// source's buffer, its volume, pan and frequency with their fades, and whether it was started.
// Mixes itself into the mixer's float buffer on the audio thread; never owns its source.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Mixer;
class MixerOGG;

class MixerChannel : public QelBase {
public:
    // Asks the source for its first buffer. The mixer supplies output rate and master volumes.
    MixerChannel(MixerOGG* source, Mixer* mixer);

    // Adds this channel into the first numSamples values (numSamples / 2 stereo frames) of out.
    // Audio thread only. Ends the channel (deletion mark) when its source ends or a fade to
    // silence completes.
    void mixChannel(float* out, int32_t numSamples);

    int32_t id = -1;
    uint8_t category = 0;          // 0 sound effect, 1 music
    bool playing = false;
    int32_t playCursor = -1;       // values, 2 a frame, always even
    int32_t playMax = -1;
    int32_t frequencyFadeFrames = 0;
    int32_t volumeFadeFrames = 0;
    int32_t panFadeFrames = 0;
    float pan = 0.0f;              // thousandths, -1000 left to 1000 right
    float frequency = 0.0f;        // Hz
    float volume = 1000.0f;        // thousandths
    float panStep = 0.0f;
    float frequencyStep = 0.0f;
    float volumeStep = 0.0f;
    MixerOGG* source = nullptr;
    Mixer* mixer = nullptr;

private:
    struct Gains {
        float left = 1.0f;
        float right = 1.0f;
        float gain = 1.0f;
        float gainLeft = 1.0f;
        float gainRight = 1.0f;
    };
    // The gains of the current volume, master volume and pan.
    void computeGains(Gains& g) const;
    double masterVolume() const;
    // Mixes up to `frames` frames with fades advancing per frame, on local copies of the faded
    // values (stores into the output cannot alias them); stops early once every fade has run out.
    // Returns the frames mixed, or -1 when a fade to silence ended the channel.
    int32_t mixFading(float* out, int32_t frames, const float* samples, double& position, double lastFrame,
                      double& step, Gains& g, float outputRate);
    // Mixes up to `frames` frames with constant gains and step; returns the frames mixed.
    static int32_t mixSteady(float* out, int32_t frames, const float* samples, double& position,
                             double lastFrame, double step, const Gains& g);
};
