// SoundChannel: a short-lived handle on one playback of a Sound: made, adjusted, started and
// dropped, after which the playback runs to its end inside the mixer. Owns nothing; a handle that
// was never started takes its mixer channel with it.
#pragma once

#include <cstdint>

#include "QelBase.h"

class Sound;

class SoundChannel : public QelBase {
    QEL_DECLARE_CLASS()
public:
    explicit SoundChannel(Sound* pSound);
    ~SoundChannel() override;

    // Up to 100 a factor of the sound's rate (negative counts as 0), above 100 hertz.
    void setFrequency(float value, double seconds);
    void setVolume(float volume, double seconds);
    void setPan(float pan, double seconds);
    // Pan at once from a screen x running from -width/2 to +width/2 of the logical screen.
    void setPanFromScreenX(float x);
    // Starts unless the sound's repeat interval has not passed since its last start.
    void start();
    bool isPlaying();
    void setPlayPosition(float fraction);
    // Ends the playback now, started or not.
    void release();

    // The pan of screen x on a screen `screenWidth` units wide.
    static float panFromScreenX(float x, int32_t screenWidth);

    Sound* sound = nullptr;
    int32_t channelId = -1;
    bool started = false;
};
