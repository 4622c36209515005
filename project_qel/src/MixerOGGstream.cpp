// MixerOGGstream: every refill that finds its block used up decodes one read into the block; at
// the end of the file a looping stream starts again from its first frame.
#include "MixerOGGstream.h"

#include <algorithm>

#include "ErrorManager.h"
#include "Logger.h"

MixerOGGstream::MixerOGGstream(const ByteBuffer* file, bool loop_, int32_t maxPlaybacks_)
    : MixerOGG(file, loop_, maxPlaybacks_) {
    QEL_ASSERT(maxPlaybacks==1);
    bufferCapacity = kBlockValues;
    buffer.assign(static_cast<size_t>(bufferCapacity), 0.0f);
}

bool MixerOGGstream::refill(int32_t& cursor, int32_t& max) {
    if (cursor >= 0 && cursor < max) return true;
    // The request is capped at the block's room, whatever one decoder read could return.
    const int32_t roomFrames = bufferCapacity / 2;
    float** pcm = nullptr;
    long result = readFrames(pcm, roomFrames);
    QEL_ASSERT(result>=0);
    if (result == 0) {
        // A looping track without a single frame would loop on nothing: it ends instead.
        if (!loop || totalFrames <= 0) return false;
        ov_pcm_seek(&vf, 0);
        result = readFrames(pcm, roomFrames);
        QEL_ASSERT(result>0);
    }
    storeFrames(pcm, result, 0);
    bufferValues = static_cast<int32_t>(2 * result);
    cursor = 0;
    max = bufferValues;
    return true;
}

void MixerOGGstream::setPosition(float fraction) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const int32_t lastFrame = std::max(totalFrames - 1, 0);
    const int64_t frame = static_cast<int64_t>(fraction * static_cast<float>(lastFrame));
    if (ov_pcm_seek(&vf, frame) != 0) QEL_LOG(L"Could not seek to frame %d.", static_cast<int32_t>(frame));
}

float MixerOGGstream::getPosition() {
    if (totalFrames <= 0) return 0.0f;
    const ogg_int64_t frame = ov_pcm_tell(&vf);
    const float position = static_cast<float>(frame) / static_cast<float>(totalFrames);
    return std::clamp(position, 0.0f, 1.0f);
}
