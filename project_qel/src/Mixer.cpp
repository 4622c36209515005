// Mixer: the channel list under the audio lock, value targets with fades counted in output frames,
// and the conversion of the clamped sum into the device's sample format.
#include "Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "ErrorManager.h"
#include "Logger.h"
#include "MixerChannel.h"
#include "MixerOGG.h"

namespace {
// The mixer that getActive returns. The destructor resets it only while it still points at that
// mixer, so setting another mixer active first leaves the new one in place.
Mixer* activeMixer = nullptr;

// A NaN from a caller must not reach the integer conversions.
float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Clamps the sum in place (a NaN becomes silence); four values a round for the vectoriser.
void clampSum(float* __restrict sum, int32_t count) {
    // std::clamp alone would let a NaN through, because every comparison with NaN is false. So NaN
    // is mapped to 0 first; then 1.7 becomes 1 and -3 becomes -1.
    auto clampOne = [](float v) { return std::clamp(std::isnan(v) ? 0.0f : v, -1.0f, 1.0f); };
    int32_t i = 0;
    // Runs whole rounds of four and leaves the rest to the tail loop: for count 10, rounds cover
    // 0..7 and the tail does 8 and 9.
    for (; i + 4 <= count; i += 4) {
        sum[i] = clampOne(sum[i]);
        sum[i + 1] = clampOne(sum[i + 1]);
        sum[i + 2] = clampOne(sum[i + 2]);
        sum[i + 3] = clampOne(sum[i + 3]);
    }
    for (; i < count; ++i) sum[i] = clampOne(sum[i]);
}

// One loop per format, so that the format is not tested per value; `convert` truncates.
template <typename Convert>
void store8(uint8_t* __restrict stream, const float* __restrict sum, int32_t count, Convert convert) {
    // The cast keeps the low eight bits, so a signed result from toS8 such as -125 is stored as
    // the byte 131.
    for (int32_t i = 0; i < count; ++i) stream[i] = static_cast<uint8_t>(convert(sum[i]));
}

// kBigEndian puts the high byte first; for u = 0x1234 the LSB formats store 0x34 then 0x12, the
// MSB formats 0x12 then 0x34.
template <bool kBigEndian, typename Convert>
void store16(uint8_t* __restrict stream, const float* __restrict sum, int32_t count, Convert convert) {
    for (int32_t i = 0; i < count; ++i) {
        const uint16_t u = static_cast<uint16_t>(convert(sum[i]));
        stream[2 * i + (kBigEndian ? 0 : 1)] = static_cast<uint8_t>(u >> 8);
        stream[2 * i + (kBigEndian ? 1 : 0)] = static_cast<uint8_t>(u & 0xff);
    }
}

int32_t toU8(float v) { return static_cast<int32_t>(v * 125.0 + 128.0); }
int32_t toS8(float v) { return static_cast<int8_t>(static_cast<int32_t>(v * 125.0)); }
// Maps -1, 0 and 1 to 8, 32768 and 65528.
int32_t toU16(float v) { return static_cast<int32_t>(v * 32760.0 + 32768.0); }
// Gives -32760..32760; store16 writes a negative value as its two's-complement pattern, so -32760
// becomes 0x8008.
int32_t toS16(float v) { return static_cast<int32_t>(v * 32760.0); }
}  // namespace

Mixer* Mixer::getActive() { return activeMixer; }
void Mixer::setActive(Mixer* mixer) { activeMixer = mixer; }

Mixer::Mixer(const SDL_AudioSpec& granted) : spec(granted) {
    // Two float values per output frame; 1024 frames give 2048 floats, the most that mix asserts
    // it will fill.
    mixBufferSize = 2 * static_cast<int32_t>(spec.samples);
    const uint32_t perCallback = static_cast<uint32_t>(spec.channels) * spec.samples;
    // With S16 stereo and 1024 frames the device size is 4096 bytes over 2048 values, giving 2. A
    // zero channel or frame count skips the division, leaving 0 for the fallback below, so
    // bytesPerSample ends at least 1 and mix never divides by zero.
    bytesPerSample = perCallback ? static_cast<int32_t>(spec.size / perCallback) : 0;
    // A description without a usable size still has its format's sample width.
    if (bytesPerSample <= 0) bytesPerSample = std::max(1, static_cast<int32_t>(SDL_AUDIO_BITSIZE(spec.format) / 8));
    // A rate of 0 or less leaves 0 here, which makes fadeFrames return 0, so every change then
    // applies at once.
    secondsPerFrame = spec.freq > 0 ? 1.0 / spec.freq : 0.0;
    mixBuffer.assign(static_cast<size_t>(mixBufferSize), 0.0f);
    QEL_LOG(L"Allocating mix buffer: %d samples", mixBufferSize);
}

Mixer::~Mixer() {
    if (activeMixer == this) activeMixer = nullptr;
}

void Mixer::lock() { SDL_LockAudio(); }
void Mixer::unlock() { SDL_UnlockAudio(); }

MixerChannel* Mixer::findChannel(int32_t id) {
    if (id < 0) return nullptr;
    for (BasicLink* link = firstChild; link; link = link->next) {
        MixerChannel* channel = static_cast<MixerChannel*>(link);
        if (channel->isActive() && channel->id == id) return channel;
    }
    return nullptr;
}

// At 44100 Hz, 0.5 s gives 22050 frames; 0.00001 s gives 0.441, truncated to 0, so it applies at
// once. NaN and negative seconds also give 0, and huge fades stop at INT32_MAX.
int32_t Mixer::fadeFrames(double seconds) const {
    if (!(secondsPerFrame > 0.0) || !(seconds > 0.0)) return 0;
    const double frames = seconds / secondsPerFrame;
    if (frames >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(frames);
}

int32_t Mixer::allocateChannel(MixerOGG* pSampleSource, int32_t category) {
    QEL_ASSERT(pSampleSource!=NULL);

    lock();
    MixerChannel* oldest = nullptr;
    const int32_t count = countLiveChannels(pSampleSource, &oldest);
    // The list is appended at the tail, so the first live channel of the source is the oldest.
    // Each call removes at most one, and nothing when the source has no live channel.
    if (oldest && count >= pSampleSource->maxPlaybacks) {
        remove(oldest);
        delete oldest;
    }
    unlock();

    // Not yet in the list, so the audio thread cannot see it while its source fills it.
    MixerChannel* channel = new MixerChannel(pSampleSource, this);
    channel->id = nextChannelId++;
    // Truncated to eight bits; MixerChannel treats category 1 as music and every other value as a
    // sound effect.
    channel->category = static_cast<uint8_t>(category);

    lock();
    addTail(channel);
    unlock();
    return channel->id;
}

void Mixer::startChannel(int32_t id) {
    lock();
    if (MixerChannel* channel = findChannel(id)) channel->playing = true;
    unlock();
}

void Mixer::releaseChannel(int32_t id) {
    lock();
    if (MixerChannel* channel = findChannel(id)) {
        remove(channel);
        delete channel;
    }
    unlock();
}

void Mixer::setChannelValue(int32_t id, float target, double seconds, float MixerChannel::*value,
                            float MixerChannel::*step, int32_t MixerChannel::*framesLeft) {
    lock();
    if (MixerChannel* channel = findChannel(id)) {
        const int32_t frames = fadeFrames(seconds);
        if (frames != 0) {
            // Per-frame step: fading volume 1000 to 0 over 22050 frames gives about -0.04535 a
            // frame.
            channel->*step = (target - channel->*value) / static_cast<float>(frames);
            channel->*framesLeft = frames;
        } else {
            // The step is left as it was, but a zero frame count keeps mixFading from using it.
            channel->*value = target;
            channel->*framesLeft = 0;
        }
    }
    unlock();
}

void Mixer::setChannelVolume(int32_t id, float volume, double seconds) {
    // Stored in thousandths: 0.75 gives 750, 1.3 is clamped to 1000, NaN gives 0.
    const float target = std::clamp(finiteOr(volume, 0.0f) * 1000.0f, 0.0f, 1000.0f);
    setChannelValue(id, target, seconds, &MixerChannel::volume, &MixerChannel::volumeStep,
                    &MixerChannel::volumeFadeFrames);
}

void Mixer::setChannelPan(int32_t id, float pan, double seconds) {
    const float target = std::clamp(finiteOr(pan, 0.0f) * 1000.0f, -1000.0f, 1000.0f);
    setChannelValue(id, target, seconds, &MixerChannel::pan, &MixerChannel::panStep, &MixerChannel::panFadeFrames);
}

void Mixer::setChannelFrequency(int32_t id, float hertz, double seconds) {
    // Not clamped; a NaN becomes 0 Hz, and 0 or less holds the read position still.
    setChannelValue(id, finiteOr(hertz, 0.0f), seconds, &MixerChannel::frequency, &MixerChannel::frequencyStep,
                    &MixerChannel::frequencyFadeFrames);
}

void Mixer::setChannelPlayPosition(int32_t id, float fraction) {
    lock();
    if (MixerChannel* channel = findChannel(id)) {
        // Outside [0, 1] the cursor would point outside the source's buffer.
        fraction = std::clamp(finiteOr(fraction, 0.0f), 0.0f, 1.0f);
        const int32_t cursor = static_cast<int32_t>(static_cast<float>(channel->playMax) * fraction);
        // Rounds down to an even value so the cursor stays on a frame start: playMax 1000 and
        // fraction 0.333 give 333, then 332. The max turns a negative product into 0.
        channel->playCursor = std::max(cursor, 0) & ~1;
    }
    unlock();
}

bool Mixer::isChannelPlaying(int32_t id) {
    MixerChannel* channel = findChannel(id);
    // Only a channel without a deletion mark can match, so a channel that finished returns false
    // even though it was started.
    return channel && channel->playing;
}

int32_t Mixer::countLiveChannels(MixerOGG* source, MixerChannel** oldest) {
    int32_t count = 0;
    *oldest = nullptr;
    for (BasicLink* link = firstChild; link; link = link->next) {
        MixerChannel* channel = static_cast<MixerChannel*>(link);
        if (!channel->isActive() || channel->source != source) continue;
        if (!*oldest) *oldest = channel;
        ++count;
    }
    return count;
}

int32_t Mixer::countChannelsOfSource(MixerOGG* source) {
    lock();
    MixerChannel* oldest = nullptr;
    const int32_t count = countLiveChannels(source, &oldest);
    unlock();
    return count;
}

int32_t Mixer::getChannelCount() {
    lock();
    const int32_t count = static_cast<int32_t>(getCount());
    unlock();
    return count;
}

void Mixer::destroyMarked() {
    walk([](BasicLink* link) {
        // Marks come from mixChannel on the audio thread or from releaseSource; callers hold the
        // audio lock.
        if (link->bMarkedForDeletion) static_cast<QelBase*>(link)->destroy();
    });
}

void Mixer::releaseSource(MixerOGG* source) {
    lock();
    for (BasicLink* link = firstChild; link; link = link->next) {
        MixerChannel* channel = static_cast<MixerChannel*>(link);
        // Marked rather than deleted here, since deleting inside this loop would read next from
        // freed memory. destroyMarked then also removes finished channels of other sources.
        if (channel->isActive() && channel->source == source) channel->bMarkedForDeletion = 1;
    }
    destroyMarked();
    unlock();
}

void Mixer::destroyFinishedChannels() {
    lock();
    destroyMarked();
    unlock();
}

void Mixer::destroyAllChannels() {
    lock();
    destroyAllChildren();
    unlock();
}

void Mixer::mix(uint8_t* stream, int32_t length) {
    std::fill(mixBuffer.begin(), mixBuffer.end(), 0.0f);
    // 4096 bytes at 2 bytes a value give 2048 values; a length of 0 or less mixes nothing.
    const int32_t numSamples = length > 0 ? length / bytesPerSample : 0;
    QEL_ASSERT(numSamples<=mixBufferSize);

    float* const sum = mixBuffer.data();
    for (BasicLink* link = firstChild; link; link = link->next) {
        MixerChannel* channel = static_cast<MixerChannel*>(link);
        if (channel->isActive()) channel->mixChannel(sum, numSamples);
    }

    clampSum(sum, numSamples);
    switch (spec.format) {
        case AUDIO_U8: store8(stream, sum, numSamples, toU8); break;
        case AUDIO_S8: store8(stream, sum, numSamples, toS8); break;
        case AUDIO_U16LSB: store16<false>(stream, sum, numSamples, toU16); break;
        case AUDIO_U16MSB: store16<true>(stream, sum, numSamples, toU16); break;
        case AUDIO_S16LSB: store16<false>(stream, sum, numSamples, toS16); break;
        case AUDIO_S16MSB: store16<true>(stream, sum, numSamples, toS16); break;
        // Any other device format leaves the stream as the caller passed it.
        default: break;
    }
}
