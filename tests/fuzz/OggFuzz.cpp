// Fuzz target: any bytes as an Ogg Vorbis file of the data, through the engine's own read, seek and
// tell callbacks: decoded whole as a sound effect, and streamed block by block as music with a
// seek half way. Sounds are data the game ships: the clean fatal report of a broken one is a
// valid end; a crash, a read outside the bytes or an endless loop is not.
#include <memory>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "FuzzSupport.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "OggToneWriter.h"

namespace {

void decodeWhole(const ByteBuffer& file, bool loop) {
    MixerOGGstatic sound(&file, loop, 4);
    int32_t cursor = -1, max = -1;
    for (int i = 0; i < 3 && sound.refill(cursor, max); ++i) cursor = max;
}

void stream(const ByteBuffer& file, bool loop) {
    MixerOGGstream music(&file, loop, 1);
    int32_t cursor = -1, max = -1;
    for (int i = 0; i < 24; ++i) {
        if (!music.refill(cursor, max)) break;
        cursor = max;   // the block is used up: the next refill decodes
        if (i == 4) {
            music.setPosition(0.5f);
            music.getPosition();
        }
    }
}

void run(const uint8_t* data, size_t size) {
    const ByteBuffer file(data, static_cast<int32_t>(size));
    const bool loop = size % 2 == 1;
    try {
        decodeWhole(file, loop);
    } catch (const fuzz::FatalReport&) {
    }
    stream(file, loop);
}

std::vector<FuzzSeed> seeds() {
    const int rate = 8000;
    std::vector<FuzzSeed> out;
    out.push_back({"mono.ogg", oggtone::encode(oggtone::sine(400, rate, {440.0f}, 0.5f), 1, rate, 1, 0.0f)});
    out.push_back({"stereo.ogg", oggtone::encode(oggtone::sine(300, rate, {440.0f, 660.0f}, 0.5f), 2, rate, 2, 0.0f)});
    // A chained file whose second link changes the channel count.
    out.push_back({"chained.ogg", oggtone::encode(oggtone::sine(200, rate, {330.0f}, 0.5f), 1, rate, 3, 0.0f) +
                                      oggtone::encode(oggtone::sine(200, rate, {220.0f, 0.0f}, 0.5f), 2, rate, 4, 0.0f)});
    out.push_back({"silent.ogg", oggtone::encode(std::vector<float>(), 1, rate, 5, 0.0f)});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"ogg", true, nullptr, seeds, run};
