// MixerOGGstatic: a sound effect decoded whole when it is made. The buffer never changes after
// that, so any number of channels read it at once, each with its own cursor.
#pragma once

#include <cstdint>
#include <vector>

#include "MixerOGG.h"

class MixerOGGstatic : public MixerOGG {
public:
    // Decodes the whole file; the bytes may be freed once the constructor returns.
    MixerOGGstatic(const ByteBuffer* file, bool loop, int32_t maxPlaybacks);

    bool refill(int32_t& cursor, int32_t& max) override;

    // Most values one sound may hold decoded (256 MB of floats); more is cut off with a log line.
    static constexpr int32_t kMaxValues = 1 << 26;

protected:
    // A sound whose stereo values are already decoded: no file, no decoder.
    MixerOGGstatic(std::vector<float> values, int32_t sampleRate, bool loop, int32_t maxPlaybacks);
};
