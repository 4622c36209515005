// MixerOGGstream: music decoded block by block while it plays, one playback at a time. Holds the
// encoded file (not owned) and one block of 65536 values, never the whole decoded track.
#pragma once

#include "MixerOGG.h"

class MixerOGGstream : public MixerOGG {
public:
    static constexpr int32_t kBlockValues = 65536;

    // Prepares the decoder; nothing is decoded until the first refill. maxPlaybacks must be 1.
    MixerOGGstream(const ByteBuffer* file, bool loop, int32_t maxPlaybacks);

    bool refill(int32_t& cursor, int32_t& max) override;
    // Moves decoding to a fraction of the track (clamped to [0, 1]), exact to the frame.
    void setPosition(float fraction);
    // Where decoding has reached, as a fraction of the track; up to one block ahead of the ear.
    float getPosition();
};
