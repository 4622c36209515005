// MixerOGG: the decoder over an in-memory file. The callbacks never read outside the bytes and
// refuse seeks that would leave them; every read's channel count is checked before it is used.
#include "MixerOGG.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "ErrorManager.h"

MixerOGG::MixerOGG(const ByteBuffer* file, bool loop_, int32_t maxPlaybacks_)
    : maxPlaybacks(maxPlaybacks_), memoryFile(file), loop(loop_) {
    QEL_ASSERT(file != nullptr);
    ov_callbacks cb;
    cb.read_func = &MixerOGG::readCallback;
    cb.seek_func = &MixerOGG::seekCallback;
    cb.close_func = nullptr;
    cb.tell_func = &MixerOGG::tellCallback;
    QEL_ASSERT(ov_open_callbacks(this, &vf, NULL, 0, cb)==0);
    bDecoderOpen = true;
    // After opening a chained file the decoder may stand at a later link: start at frame 0.
    if (ov_pcm_tell(&vf) != 0) ov_pcm_seek(&vf, 0);

    const vorbis_info* info = ov_info(&vf, -1);
    if (info) {
        channels = info->channels;
        sampleRate = static_cast<int32_t>(std::clamp<long>(info->rate, 0, std::numeric_limits<int32_t>::max()));
    }
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    totalFrames = static_cast<int32_t>(std::clamp<ogg_int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
}

MixerOGG::MixerOGG(int32_t sampleRate_, bool loop_, int32_t maxPlaybacks_)
    : sampleRate(sampleRate_), maxPlaybacks(maxPlaybacks_), loop(loop_), channels(2) {}

MixerOGG::~MixerOGG() {
    if (bDecoderOpen) ov_clear(&vf);
}

long MixerOGG::readFrames(float**& pcm, int32_t maxFrames) {
    pcm = nullptr;
    if (maxFrames <= 0) return 0;
    int bitstream = 0;
    long n = ov_read_float(&vf, &pcm, maxFrames, &bitstream);
    if (n <= 0) return n;
    // A chained file may change its channel count between stretches: check the one just read.
    const vorbis_info* info = ov_info(&vf, -1);
    readChannels = info ? info->channels : 0;
    if (readChannels != 1 && readChannels != 2)
        QEL_ERROR(formatString(L"Unhandled number of channels: %d", readChannels));
    return std::min<long>(n, maxFrames);
}

void MixerOGG::storeFrames(float** pcm, long n, int32_t at) {
    float* out = buffer.data() + at;
    const float* left = pcm[0];
    const float* right = readChannels == 2 ? pcm[1] : pcm[0];
    for (long i = 0; i < n; ++i) {
        *out++ = left[i];
        *out++ = right[i];
    }
}

size_t MixerOGG::readCallback(void* destination, size_t size, size_t count, void* source) {
    MixerOGG* self = static_cast<MixerOGG*>(source);
    if (!self->memoryFile || size == 0) return 0;
    const int32_t length = self->memoryFile->length;
    if (self->readPosition < 0 || self->readPosition >= length) return 0;
    const size_t remaining = static_cast<size_t>(length - self->readPosition);
    // size × count may overflow: compare whole items instead.
    const size_t items = std::min(count, remaining / size);
    const size_t n = items * size;
    if (n > 0) memcpy(destination, self->memoryFile->data + self->readPosition, n);
    self->readPosition += static_cast<int32_t>(n);
    return items;
}

int MixerOGG::seekCallback(void* source, ogg_int64_t offset, int whence) {
    MixerOGG* self = static_cast<MixerOGG*>(source);
    const int64_t length = self->memoryFile ? self->memoryFile->length : 0;
    int64_t base = 0;
    switch (whence) {
        case SEEK_SET: base = 0; break;
        case SEEK_CUR: base = self->readPosition; break;
        case SEEK_END: base = length; break;
        default: return -1;
    }
    // Positions outside the bytes are refused; the position stays where it was.
    if (offset < -length || offset > length) return -1;
    const int64_t target = base + offset;
    if (target < 0 || target > length) return -1;
    self->readPosition = static_cast<int32_t>(target);
    return 0;
}

long MixerOGG::tellCallback(void* source) { return static_cast<MixerOGG*>(source)->readPosition; }
