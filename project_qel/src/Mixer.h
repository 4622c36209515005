// Mixer: the software mixer behind the audio device. Owns the channels (its children, oldest
// first), hands out channel ids, and on the audio thread sums every channel into a float stereo
// buffer and converts the sum into the device's format. Main-thread calls take the audio lock.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "QelBase.h"

class MixerChannel;
class MixerOGG;

class Mixer : public QelBase {
public:
    // Works in the rate and format the device granted.
    explicit Mixer(const SDL_AudioSpec& granted);
    ~Mixer() override;

    // A new channel for the source, not yet playing; returns its id. When the source already
    // plays on maxPlaybacks channels, the oldest of them is deleted first.
    int32_t allocateChannel(MixerOGG* pSampleSource, int32_t category);
    void startChannel(int32_t id);
    void releaseChannel(int32_t id);
    // Volume 0..1, pan -1..1 (both clamped), frequency in Hz; over `seconds`, or at once for 0.
    void setChannelVolume(int32_t id, float volume, double seconds);
    void setChannelPan(int32_t id, float pan, double seconds);
    void setChannelFrequency(int32_t id, float hertz, double seconds);
    void setChannelPlayPosition(int32_t id, float fraction);
    // Read without the lock: only the main thread links and unlinks channels.
    bool isChannelPlaying(int32_t id);
    int32_t countChannelsOfSource(MixerOGG* source);
    // Every channel in the list, finished ones included.
    int32_t getChannelCount();
    // Marks every channel of the source finished, then destroys the finished channels.
    void releaseSource(MixerOGG* source);
    void destroyFinishedChannels();
    // Destroys every channel, finished or not.
    void destroyAllChannels();

    // Audio thread, inside the device callback (which holds the lock): fills `length` bytes.
    void mix(uint8_t* stream, int32_t length);

    // The mixer the audio service plays through; null while audio is muted or no device is open.
    static Mixer* getActive();
    static void setActive(Mixer* mixer);

    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    SDL_AudioSpec spec{};
    int32_t nextChannelId = 0;
    std::vector<float> mixBuffer;
    int32_t mixBufferSize = 0;
    int32_t bytesPerSample = 0;
    double secondsPerFrame = 0.0;

    // Output frames of a fade of `seconds`; 0 means at once.
    int32_t fadeFrames(double seconds) const;

private:
    // A live channel (no mark set) with the id, or null.
    MixerChannel* findChannel(int32_t id);
    // Lets one of a channel's faded values reach `target` over `seconds`, or at once for 0.
    void setChannelValue(int32_t id, float target, double seconds, float MixerChannel::*value,
                         float MixerChannel::*step, int32_t MixerChannel::*framesLeft);
    // The live channels (no mark set) playing the source, without the lock; `oldest` gets the
    // first of them, or null.
    int32_t countLiveChannels(MixerOGG* source, MixerChannel** oldest);
    void destroyMarked();
    void lock();
    void unlock();
};
