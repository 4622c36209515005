// SoundLoop: the holder through which an object keeps one sound of its own running (a beam's hum,
// an engine). Holds at most one channel; plays only on machines that show the game (never on the
// server, never on a silent client), so server code may call it freely. An owner that dies fades
// its sound out over a quarter second instead of cutting it.
#pragma once

#include "QelBase.h"
#include "Vector.h"

class Sound;
class SoundChannel;

class SoundLoop : public QelBase {
public:
    static constexpr double FADE = 0.25;

    SoundLoop();
    ~SoundLoop() override;
    SoundLoop(const SoundLoop&) = delete;
    SoundLoop& operator=(const SoundLoop&) = delete;

    void play(Sound* sound, Vector position, float depth, float pitch, float volume, double fadeIn);
    void stop(double seconds);
    // Ends the held sound at once.
    void release();
    bool isPlaying();
    // Pans from x; with bScaleToScreen, playfield coordinates are first turned into screen ones.
    void setPosition(bool bScaleToScreen, Vector position, float depth);
    void setPan(float pan, double seconds);
    void setPitch(float pitch, double seconds);
    void setVolume(float volume, double seconds);
    Sound* getSound() const;

    SoundChannel* channel = nullptr;   // owned

private:
    // Fades the held channel out over the time and lets it go.
    void fadeOutHeld(double seconds);
};
