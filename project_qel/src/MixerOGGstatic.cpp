// MixerOGGstatic: decodes read by read into one buffer. The length the file reports only sizes the
// first allocation; the buffer grows before any read that would not fit and ends where the data
// really ends, so a damaged length can neither overrun it nor leave unwritten samples in it.
#include "MixerOGGstatic.h"

#include <algorithm>
#include <utility>

#include "ErrorManager.h"
#include "Logger.h"

namespace {
constexpr int32_t kReadFrames = 65536;              // most frames one decoder read may return
constexpr int32_t kFirstAllocationFrames = 1 << 20; // a larger reported length is not believed at once
}  // namespace

MixerOGGstatic::MixerOGGstatic(const ByteBuffer* file, bool loop_, int32_t maxPlaybacks_)
    : MixerOGG(file, loop_, maxPlaybacks_) {
    bufferCapacity = 2 * std::min(totalFrames, kFirstAllocationFrames);
    buffer.assign(static_cast<size_t>(bufferCapacity), 0.0f);

    int32_t filled = 0;
    for (;;) {
        float** pcm = nullptr;
        const long result = readFrames(pcm, kReadFrames);
        QEL_ASSERT(result>=0);
        if (result == 0) break;
        const int64_t needed = static_cast<int64_t>(filled) + 2 * static_cast<int64_t>(result);
        if (needed > kMaxValues) {
            QEL_LOG(L"Sound longer than %d values, the rest is left out.", kMaxValues);
            break;
        }
        if (needed > bufferCapacity) {
            bufferCapacity = static_cast<int32_t>(std::min<int64_t>(kMaxValues, std::max<int64_t>(needed, 2 * static_cast<int64_t>(bufferCapacity))));
            buffer.resize(static_cast<size_t>(bufferCapacity), 0.0f);
        }
        storeFrames(pcm, result, filled);
        filled = static_cast<int32_t>(needed);
    }
    if (filled != 2 * totalFrames)
        QEL_LOG(L"Decoded %d frames where the file reports %d.", filled / 2, totalFrames);
    bufferValues = filled;
    memoryFile = nullptr;
}

MixerOGGstatic::MixerOGGstatic(std::vector<float> values, int32_t sampleRate_, bool loop_, int32_t maxPlaybacks_)
    : MixerOGG(sampleRate_, loop_, maxPlaybacks_) {
    buffer = std::move(values);
    bufferValues = bufferCapacity = static_cast<int32_t>(buffer.size());
    totalFrames = bufferValues / 2;
}

bool MixerOGGstatic::refill(int32_t& cursor, int32_t& max) {
    // Nothing to play: a looping empty sound would otherwise never end.
    if (bufferValues <= 0) return false;
    if (max < 0) {
        cursor = 0;
        max = bufferValues;
    }
    if (cursor >= max) {
        if (!loop) return false;
        cursor = 0;
    }
    return true;
}
