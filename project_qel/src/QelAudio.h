// QelAudio: the audio service. Reads its settings from the user configuration, opens SDL's audio
// device in the one format the mixer writes, owns the Mixer the device's callback runs, keeps the
// current music track, and pauses and resumes the device with the engine mode.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "RuntimeClass.h"

class Mixer;
class SoundStream;

// Bytes of sample data held by loaded sounds and of file data held by open music streams.
extern int32_t residentSoundBytes;
extern int32_t residentStreamBytes;

class QelAudio {
    QEL_DECLARE_ROOT_CLASS()
public:
    // Smallest callback buffer in frames: what a too small mixBufferDuration gets instead of 0.
    static constexpr Uint16 kMinBufferFrames = 256;
    // The rate written into a new configuration, and asked for when the configured one is not above 0.
    static constexpr int32_t kDefaultFrequency = 22050;

    QelAudio();
    virtual ~QelAudio();
    QelAudio(const QelAudio&) = delete;
    QelAudio& operator=(const QelAudio&) = delete;

    // Pauses the device when the game loses the focus and resumes it when the focus returns.
    virtual void onQELmodeChange(int32_t oldMode, int32_t newMode);
    // Per ticking frame: destroys the channels that finished since the last frame.
    void update();
    // Writes the rate the next start opens the device with into the user configuration; the
    // engine calls it whenever it saves its configuration.
    void saveSettings();

    // The device callback (audio thread; SDL holds the audio lock): userData is the QelAudio.
    static void audioCallback(void* userData, Uint8* stream, int length);
    void mix(Uint8* stream, int length);

    // Master volumes of sound effects and of music; stored as they are.
    void setSoundMasterVolume(float volume);
    void setMusicMasterVolume(float volume);
    // Destroys every channel, finished or not, and forgets the current music.
    void clearChannels();
    // Starts the stream from its beginning unless it is already the current music; null stops it.
    void playMusic(SoundStream* stream);
    void stopMusic();
    // Fades the current music; a fade to exactly 0 also forgets it, so playMusic starts it again.
    void setMusicVolume(float volume, double seconds);
    // Channels in the mixer's list (the frame statistics); 0 when muted.
    int32_t getChannelCount();

    // What the device is asked for: signed 16-bit little-endian stereo at the given rate (the
    // default for a rate not above 0), with
    // (duration x rate) & 0xFF00 frames per callback, never fewer than kMinBufferFrames.
    static SDL_AudioSpec desiredSpec(int32_t frequency, double mixBufferDuration);
    // (duration x rate) & 0xFF00, before the minimum: 0 when the duration is too small.
    static Uint16 bufferFrames(int32_t frequency, double mixBufferDuration);
    static void dumpInfo(const SDL_AudioSpec& spec);

    Mixer* mixer = nullptr;           // owned; null while muted
    int32_t frequency = 0;
    // Muted: by the configuration, or because no device could be had (the configuration keeps No).
    bool bNoAudio = false;
    SoundStream* currentMusic = nullptr;   // not owned: the resource manager owns the streams
    double mixBufferDuration = 0.0;
    // True while the device is open (and so needs pausing and closing, and the audio subsystem quitting).
    bool bDeviceOpen = false;
    // Whether the device is paused now; follows every SDL_PauseAudio of this service.
    bool bPaused = true;

private:
    void pause(bool paused);
    // Logs why the device cannot be had (SDL's error after the named call) and goes on muted.
    void muteForThisRun(const wchar_t* call);
};
