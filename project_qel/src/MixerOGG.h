// MixerOGG: a sample source for the mixer: interleaved stereo floats decoded from an Ogg Vorbis
// file held in memory, plus refill, which a channel calls whenever it needs data. Owns the decoder
// state and the decoded buffer; the encoded bytes belong to the caller.
#pragma once

#include <cstdint>
#include <vector>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include "ByteBuffer.h"
#include "QelBase.h"

class MixerOGG : public QelBase {
public:
    // Opens the decoder over the bytes and reads channels, rate and length. Fatal when the
    // decoder cannot open them.
    MixerOGG(const ByteBuffer* file, bool loop, int32_t maxPlaybacks);
    ~MixerOGG() override;

    // Called with a channel's cursor and end (values, 2 a frame); -1 and -1 for a new channel.
    // May reset both; false when the source has ended and the channel must finish.
    virtual bool refill(int32_t& cursor, int32_t& max) = 0;

    int32_t sampleRate = 0;
    int32_t maxPlaybacks = 0;
    const ByteBuffer* memoryFile = nullptr;   // not owned; null once nothing more is decoded
    OggVorbis_File vf{};
    bool loop = false;
    int32_t totalFrames = 0;                  // as the file reports it, never trusted for sizes
    int32_t channels = 0;
    std::vector<float> buffer;                // left, right, left, right ...
    int32_t bufferValues = 0;
    int32_t bufferCapacity = 0;
    int32_t readPosition = 0;

protected:
    // A source whose samples the derived class supplies itself: no file, no decoder.
    MixerOGG(int32_t sampleRate, bool loop, int32_t maxPlaybacks);

    // One decoder read of at most maxFrames frames. Returns the frames read (pcm then points at
    // one array per channel, valid until the next read), 0 at the end, or the decoder's negative
    // error. Fatal for a stretch of the file with other than 1 or 2 channels.
    long readFrames(float**& pcm, int32_t maxFrames);
    // Writes n frames as stereo values into buffer from value index `at`; the room must be there.
    void storeFrames(float** pcm, long n, int32_t at);

public:
    // The decoder's file access over memoryFile; source is the MixerOGG.
    static size_t readCallback(void* destination, size_t size, size_t count, void* source);
    static int seekCallback(void* source, ogg_int64_t offset, int whence);
    static long tellCallback(void* source);

private:
    bool bDecoderOpen = false;
    int32_t readChannels = 0;   // channel count of the stretch the last read came from
};
