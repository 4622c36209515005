// Sound: a named sound effect: an Ogg Vorbis data file decoded whole and played any number of
// times, up to its own limit of simultaneous playbacks. Owns its decoded source; the mixer owns
// the playbacks. Everything here does nothing while audio is muted.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "TextUtils.h"

class MixerOGGstatic;

// Bytes of the encoded files of all loaded sounds, for the statistics overlay.
extern int32_t residentSoundBytes;

class Sound : public QelBase {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t LOOP = 1;   // flags bit: the sound starts again at its end

    // Verifies the file when loading is delayed, loads it at once otherwise.
    Sound(const UString& fileName, int32_t flags, int32_t maxPlaybacks);
    ~Sound() override;

    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;
    // Low memory: purge.
    void onLowMemory() override;
    // Frees the decoded data when no playback uses it.
    void purge();

    void load();
    void unload();
    // Loads when needed; null while muted.
    MixerOGGstatic* getSource();

    // Fire and forget, with a random pitch from pitchMin..pitchMax.
    void play();
    // A factor of the sound's rate; above 100 a frequency in hertz.
    void playAtPitch(float factor);
    // 1.0595 per semitone.
    void playSemitones(int32_t n);
    // Panned by the screen x (-width/2 left to +width/2 right), then as play.
    void playAt(float screenX);

    // The pitch factor of n semitones, as playSemitones uses it.
    static double semitoneFactor(int32_t n);

    double lastStartTime = 0.0;
    double minRepeatInterval = 0.0;
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    MixerOGGstatic* source = nullptr;
    int32_t loadedBytes = 0;
    UString fileName;
    int32_t flags = 0;
    int32_t maxPlaybacks = 0;
    bool diskSwitch = false;

private:
    // The pitch factor of play: one draw of the engine generator.
    float randomPitch();
};
