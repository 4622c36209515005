// Ogg sample sources: whole and streamed decoding of generated mono and stereo files, looping,
// seeking, the decoder's file callbacks, and damaged files that must end cleanly or fatally.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <ogg/ogg.h>

#include "AudioTestSupport.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "TestSupport.h"

using audiotest::toBuffer;
using qeltest::BareEngine;

namespace {

// Every value of a stream, block by block, until it ends (looping streams: one pass).
std::vector<float> drainStream(MixerOGGstream& stream, int32_t maxValues) {
    // cursor and max start at -1, which the refill calls in these tests use as the first request.
    // Each successful refill leaves max values in buffer, and setting cursor to max marks the
    // whole block as used. For a looping stream refill keeps succeeding, so maxValues is what ends
    // the loop, and the result can overshoot it by up to one block.
    std::vector<float> all;
    int32_t cursor = -1, max = -1;
    while (static_cast<int32_t>(all.size()) < maxValues && stream.refill(cursor, max)) {
        all.insert(all.end(), stream.buffer.begin(), stream.buffer.begin() + max);
        cursor = max;
    }
    return all;
}

// Root mean square of every stride-th value starting at offset. With stride 2, offset 0 measures
// the left side of an interleaved stereo buffer and offset 1 the right side. If there are no
// values it returns 0.
double rms(const std::vector<float>& v, int offset, int stride) {
    double sum = 0.0;
    int n = 0;
    for (size_t i = offset; i < v.size(); i += stride, ++n) sum += double(v[i]) * v[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// Rewrites the granule position of the file's last page and fixes its checksum.
std::string withLastGranule(std::string file, int64_t granule) {
    // In an Ogg page the granule position is 8 little-endian bytes at offset 6. Byte 26 counts the
    // segments, and one lacing byte per segment follows. The body length is the sum of those
    // lacing bytes. libogg's ogg_page_checksum_set then recomputes the CRC over header and body.
    const size_t at = file.rfind("OggS");
    uint8_t* page = reinterpret_cast<uint8_t*>(&file[at]);
    // For example, granule 10 writes the bytes 0A 00 00 00 00 00 00 00.
    for (int i = 0; i < 8; ++i) page[6 + i] = static_cast<uint8_t>(uint64_t(granule) >> (8 * i));
    ogg_page og;
    og.header = page;
    // 27 fixed header bytes plus one lacing byte per segment; 3 segments give a header of 30
    // bytes.
    og.header_len = 27 + page[26];
    long body = 0;
    for (int i = 0; i < page[26]; ++i) body += page[27 + i];
    og.body = page + og.header_len;
    og.body_len = body;
    ogg_page_checksum_set(&og);
    return file;
}

// Decodes the bytes whole and streamed, loops, seeks: everything a damaged file could meet.
void decodeEverything(const std::string& bytes) {
    // Only whether the process ends matters here: every result is discarded. The static source
    // refills at most three times because a looping source would otherwise refill forever.
    const ByteBuffer file = toBuffer(bytes);
    {
        MixerOGGstatic whole(&file, true, 2);
        int32_t cursor = -1;
        int32_t max = -1;
        for (int i = 0; i < 3 && whole.refill(cursor, max); ++i) cursor = max;
    }
    MixerOGGstream stream(&file, true, 1);
    drainStream(stream, 1 << 20);
    // Seeks to the middle and then reads the position back, so damaged files also go through the
    // seek and tell paths before a second drain.
    stream.setPosition(0.5f);
    stream.getPosition();
    drainStream(stream, 1 << 20);
}

// Accepts a normal exit with status 0, which the child's own _exit gives, or 255, which this
// helper counts as the fatal ending. Death by a signal or any other status fails the case.
bool endedCleanlyOrFatally(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 255);
}

class OggSourceTest : public testing::Test {
protected:
    BareEngine engine;
};

class OggSourceDeath : public OggSourceTest {
protected:
    // The fast death-test style forks the test process directly instead of re-running it.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

}  // namespace

// 1000 mono frames at 22050 Hz decode to 2000 interleaved values, with each sample copied to both
// sides. The comparison with the generated sine leaves out the first and last 100 frames and
// allows an error of 0.05. A channel on a 44100 Hz mixer keeps the source's own 22050 Hz and plays
// the whole buffer, from 0 to 2000.
TEST_F(OggSourceTest, MonoFileDecodesWholeWithEverySampleOnBothSides) {
    const ByteBuffer file = toBuffer(audiotest::monoTone(1000));
    MixerOGGstatic source(&file, false, 2);
    EXPECT_EQ(source.channels, 1);
    EXPECT_EQ(source.sampleRate, 22050);
    EXPECT_EQ(source.totalFrames, 1000);
    EXPECT_EQ(source.bufferValues, 2000);
    EXPECT_EQ(source.memoryFile, nullptr);   // the owner may free the encoded bytes now
    const std::vector<float> tone = oggtone::sine(1000, 22050, {330.0f}, 0.5f);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(source.buffer[2 * i], source.buffer[2 * i + 1]) << "frame " << i;
        if (i >= 100 && i < 900) {
            ASSERT_NEAR(source.buffer[2 * i], tone[i], 0.05) << "frame " << i;
        }
    }
    Mixer mixer(audiotest::deviceSpec(44100));
    MixerChannel channel(&source, &mixer);
    EXPECT_EQ(channel.frequency, 22050.0f);
    EXPECT_EQ(channel.playCursor, 0);
    EXPECT_EQ(channel.playMax, 2000);
}

TEST_F(OggSourceTest, StereoFileKeepsItsSides) {
    const ByteBuffer file = toBuffer(audiotest::stereoTone(4410));
    MixerOGGstatic source(&file, false, 1);
    EXPECT_EQ(source.channels, 2);
    EXPECT_EQ(source.bufferValues, 2 * 4410);
    // The buffer may be larger than bufferValues, since its capacity is tracked separately, so it
    // is trimmed before rms reads it.
    source.buffer.resize(source.bufferValues);
    EXPECT_LT(rms(source.buffer, 0, 2), 0.02);               // left was silent
    // The right side is a sine of amplitude 0.5, whose rms is 0.5/√2, about 0.354.
    EXPECT_NEAR(rms(source.buffer, 1, 2), 0.5 / std::sqrt(2.0), 0.03);
}

// A streamed decoding must match the whole decoding value for value. Mono 50000 frames (100000
// values) and stereo 70000 frames (140000 values) need several 65536-value blocks; the 10-frame
// file fits in one.
TEST_F(OggSourceTest, StreamedBlocksAddUpToTheWholeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        int frames;
    };
    const Case cases[] = {
        {"mono", audiotest::monoTone(50000), 50000},
        {"stereo", audiotest::stereoTone(70000), 70000},
        {"short", audiotest::monoTone(10), 10},
    };
    for (const Case& c : cases) {
        const ByteBuffer file = toBuffer(c.bytes);
        MixerOGGstatic whole(&file, false, 2);
        MixerOGGstream stream(&file, false, 1);
        EXPECT_EQ(stream.bufferCapacity, 65536) << c.name;
        EXPECT_EQ(stream.bufferValues, 0) << c.name;   // nothing decoded before the first refill
        const std::vector<float> streamed = drainStream(stream, 1 << 24);
        ASSERT_EQ(int(streamed.size()), 2 * c.frames) << c.name;
        ASSERT_EQ(whole.bufferValues, 2 * c.frames) << c.name;
        EXPECT_TRUE(std::equal(streamed.begin(), streamed.end(), whole.buffer.begin())) << c.name;
        // At the end a non-looping stream stays ended.
        int32_t cursor = 0, max = 0;
        // Calling refill twice shows that a second call past the end still returns false.
        EXPECT_FALSE(stream.refill(cursor, max)) << c.name;
        EXPECT_FALSE(stream.refill(cursor, max)) << c.name;
    }
}

// 40000 stereo frames are 80000 values, more than one 65536-value block. The loop consumes exactly
// 80000 values, and the next refill must wrap around, report cursor 0 and give the first block
// again.
TEST_F(OggSourceTest, LoopingStreamStartsAgainWithItsFirstBlock) {
    const ByteBuffer file = toBuffer(audiotest::stereoTone(40000));
    MixerOGGstream stream(&file, true, 1);
    int32_t cursor = -1, max = -1;
    ASSERT_TRUE(stream.refill(cursor, max));
    const std::vector<float> first(stream.buffer.begin(), stream.buffer.begin() + max);
    int32_t values = max;
    while (values < 2 * 40000) {
        cursor = max;
        ASSERT_TRUE(stream.refill(cursor, max));
        values += max;
    }
    ASSERT_EQ(values, 2 * 40000);
    cursor = max;
    ASSERT_TRUE(stream.refill(cursor, max));   // the end: back to frame 0
    EXPECT_EQ(cursor, 0);
    ASSERT_EQ(max, int32_t(first.size()));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), stream.buffer.begin()));
}

// 1000 mono frames make a static buffer of 2000 values. The first refill gives cursor 0 and max
// 2000. A cursor of 1000 in the middle is left alone. At 2000 a looping source rewinds to 0 and
// returns true, and a non-looping one returns false.
TEST_F(OggSourceTest, StaticRefillStartsLoopsAndEnds) {
    const ByteBuffer file = toBuffer(audiotest::monoTone(1000));
    for (bool loop : {false, true}) {
        MixerOGGstatic source(&file, loop, 2);
        int32_t cursor = -1, max = -1;
        EXPECT_TRUE(source.refill(cursor, max));
        EXPECT_EQ(cursor, 0);
        EXPECT_EQ(max, 2000);
        cursor = 1000;
        EXPECT_TRUE(source.refill(cursor, max));
        EXPECT_EQ(cursor, 1000);
        cursor = 2000;
        EXPECT_EQ(source.refill(cursor, max), loop) << loop;
        if (loop) {
            EXPECT_EQ(cursor, 0);
        }
    }
}

// An encoded file with no samples decodes to zero values. Both sources refuse the very first
// refill, with or without looping.
TEST_F(OggSourceTest, EmptyFileEndsAtOnceEvenWhenLooping) {
    const ByteBuffer file = toBuffer(oggtone::encode({}, 2, 22050));
    for (bool loop : {false, true}) {
        MixerOGGstatic whole(&file, loop, 2);
        EXPECT_EQ(whole.bufferValues, 0);
        int32_t cursor = -1, max = -1;
        EXPECT_FALSE(whole.refill(cursor, max)) << loop;
        MixerOGGstream stream(&file, loop, 1);
        cursor = max = -1;
        EXPECT_FALSE(stream.refill(cursor, max)) << loop;
    }
}

// Fractions are clamped to 0..1 and mapped onto frames 0..frames-1. For example, 0.4f × 29999 is
// about 11999.6, which truncates to frame 11999. getPosition divides by frames, not frames-1, so a
// seek to 1.0 reads back as 29999/30000.
TEST_F(OggSourceTest, StreamSeeksToClampedFractionsOfItsLength) {
    const int frames = 30000;
    const ByteBuffer file = toBuffer(audiotest::monoTone(frames));
    MixerOGGstream stream(&file, false, 1);
    struct Case {
        float fraction;
        int64_t frame;
    };
    const Case cases[] = {
        {1.5f, frames - 1},
        {1.0f, frames - 1},
        {-1.0f, 0},
        {0.0f, 0},
        {0.4f, int64_t(0.4f * float(frames - 1))},
    };
    for (const Case& c : cases) {
        stream.setPosition(c.fraction);
        // ov_pcm_tell from libvorbisfile reports the decoder's current PCM frame.
        EXPECT_EQ(ov_pcm_tell(&stream.vf), c.frame) << c.fraction;
        EXPECT_FLOAT_EQ(stream.getPosition(), float(c.frame) / float(frames)) << c.fraction;
    }
    stream.setPosition(1.5f);
    int32_t cursor = -1, max = -1;
    ASSERT_TRUE(stream.refill(cursor, max));
    // After a seek to the last frame, one mono frame is left, which is 2 values.
    EXPECT_EQ(max, 2);   // only the last frame is left
    // Setting cursor to 2 marks both values as used, so the next refill has nothing left.
    EXPECT_FALSE(stream.refill(cursor = 2, max));
    EXPECT_FLOAT_EQ(stream.getPosition(), 1.0f);
}

TEST_F(OggSourceTest, FileCallbacksStayInsideTheBytes) {
    // The bytes hold the values 0..99, so out[0] shows which offset a read started from.
    std::string bytes(100, '\0');
    for (int i = 0; i < 100; ++i) bytes[i] = char(i);
    const ByteBuffer file = toBuffer(bytes);
    audiotest::FakeSource source({}, 22050);
    source.memoryFile = &file;
    uint8_t out[64] = {};

    // 30 items of one byte move the read position to 30.
    EXPECT_EQ(MixerOGG::readCallback(out, 1, 30, &source), 30u);
    EXPECT_EQ(MixerOGG::tellCallback(&source), 30);
    EXPECT_EQ(MixerOGG::seekCallback(&source, -10, SEEK_END), 0);
    EXPECT_EQ(source.readPosition, 90);
    // 10 items of 4 bytes are asked for, but only 10 bytes remain at 90. Just 2 whole items (8
    // bytes) are copied, and the position stops at 98.
    EXPECT_EQ(MixerOGG::readCallback(out, 4, 10, &source), 2u);   // whole items of the 10 left
    EXPECT_EQ(out[0], 90);
    EXPECT_EQ(source.readPosition, 98);
    EXPECT_EQ(MixerOGG::readCallback(out, 1, 64, &source), 2u);
    EXPECT_EQ(MixerOGG::readCallback(out, 1, 64, &source), 0u);

    struct Seek {
        int64_t offset;
        int whence;
        int result;
        int32_t position;   // afterwards; a refused seek leaves it alone
    };
    // Seeks are accepted only within 0..100. They run in order from position 100: SET 40 gives 40,
    // CUR 10 gives 50, END 0 gives 100. Each later seek is refused and leaves 100: past the end,
    // before the start, an unknown whence of 7, or an offset of 2^40 that a 32-bit position cannot
    // hold.
    const Seek seeks[] = {
        {40, SEEK_SET, 0, 40},    {10, SEEK_CUR, 0, 50},   {0, SEEK_END, 0, 100},
        {1, SEEK_END, -1, 100},   {-1, SEEK_SET, -1, 100}, {101, SEEK_SET, -1, 100},
        {-101, SEEK_CUR, -1, 100}, {0, 7, -1, 100},        {int64_t(1) << 40, SEEK_SET, -1, 100},
        {-(int64_t(1) << 40), SEEK_END, -1, 100},
    };
    for (const Seek& s : seeks) {
        EXPECT_EQ(MixerOGG::seekCallback(&source, s.offset, s.whence), s.result) << s.offset << " " << s.whence;
        EXPECT_EQ(source.readPosition, s.position) << s.offset << " " << s.whence;
    }
    source.readPosition = 0;
    // An item size times count that overflows reads nothing, and so does an item size of 0. The
    // position stays at 0 in both cases.
    EXPECT_EQ(MixerOGG::readCallback(out, size_t(-1) / 2, 4, &source), 0u);   // size × count overflows
    EXPECT_EQ(MixerOGG::readCallback(out, 0, 4, &source), 0u);
    EXPECT_EQ(source.readPosition, 0);
}

TEST_F(OggSourceTest, ChainedFileOfStereoThenMonoDecodesBoth) {
    // The stereo part has 3000 frames and the mono part 2000, so the chained file gives 5000
    // frames, or 10000 values. Frames 3000 to 4999 come from the mono part and must match on both
    // sides.
    const std::string stereo = audiotest::stereoTone(3000, 22050, 7);
    const std::string mono = audiotest::monoTone(2000, 22050, 8);
    const ByteBuffer file = toBuffer(stereo + mono);
    MixerOGGstatic whole(&file, false, 2);
    ASSERT_EQ(whole.bufferValues, 2 * 5000);
    for (int i = 3000; i < 5000; ++i) ASSERT_EQ(whole.buffer[2 * i], whole.buffer[2 * i + 1]) << i;
    MixerOGGstream stream(&file, false, 1);
    EXPECT_EQ(int(drainStream(stream, 1 << 20).size()), 2 * 5000);
}

TEST_F(OggSourceTest, ReportedLengthNeverSizesWhatIsDecoded) {
    const std::string good = audiotest::stereoTone(4000);
    // The last page claims a length of 10 frames, 2^40 frames or the largest int64. The buffer
    // must still stay within the real 4000 frames plus 8192 frames of slack, and its capacity must
    // stay within 2^20 + 8192 frames.
    for (int64_t granule : {int64_t(10), int64_t(1) << 40, int64_t(0x7fffffffffffffff)}) {
        const ByteBuffer file = toBuffer(withLastGranule(good, granule));
        MixerOGGstatic whole(&file, false, 2);
        EXPECT_LE(whole.bufferValues, whole.bufferCapacity) << granule;
        EXPECT_LE(whole.bufferValues, 2 * (4000 + 8192)) << granule;
        EXPECT_LE(whole.bufferCapacity, 2 * ((1 << 20) + 8192)) << granule;
    }
}

TEST_F(OggSourceDeath, DecoderFailuresAreFatalWithTheirMessages) {
    const ByteBuffer empty;
    // Each decoder failure must end the process with a fatal message that names what failed: the
    // open on empty bytes, a file with three channels, and a stream asked for 2 playbacks.
    EXPECT_QEL_FATAL(MixerOGGstatic(&empty, false, 1), "Statement: ov_open_callbacks(this, &vf, NULL, 0, cb)==0");
    const ByteBuffer threeChannels =
        toBuffer(oggtone::encode(oggtone::sine(2000, 22050, {300.0f, 400.0f, 500.0f}, 0.3f), 3, 22050));
    EXPECT_QEL_FATAL(MixerOGGstatic(&threeChannels, false, 1), "Error: Unhandled number of channels: 3\n");
    const ByteBuffer file = toBuffer(audiotest::monoTone(100));
    EXPECT_QEL_FATAL(MixerOGGstream(&file, false, 2), "Statement: maxPlaybacks==1\n Function: MixerOGGstream()");
}

TEST_F(OggSourceDeath, DamagedFilesEndCleanlyOrFatallyNeverWorse) {
    const std::string good = audiotest::stereoTone(20000);
    // XORs every every-th byte with 0x5a, starting at from.
    auto flipped = [&good](size_t from, size_t every) {
        std::string s = good;
        for (size_t i = from; i < s.size(); i += every) s[i] = char(s[i] ^ 0x5a);
        return s;
    };
    std::string garbage(5000, '\0');
    // Fixed filler bytes, so every run gives the decoder the same garbage.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 2654435761u) >> 13);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"capture pattern only", "OggS"},
        {"first 40 bytes", good.substr(0, 40)},
        {"headers cut", good.substr(0, 3000)},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"last byte missing", good.substr(0, good.size() - 1)},
        {"every 97th byte flipped", flipped(0, 97)},
        {"audio bytes flipped", flipped(good.size() / 2, 13)},
        {"header bytes flipped", flipped(30, 200)},
        {"garbage", garbage},
        {"garbage after a file", good + garbage},
        {"huge last granule", withLastGranule(good, int64_t(1) << 62)},
        {"negative last granule", withLastGranule(good, -5)},
    };
    for (const Case& c : cases) {
        // Each case runs in a child process. stdout is flushed and then pointed at stderr, and
        // _exit(0) ends the child without running destructors. The empty pattern accepts any
        // stderr text.
        EXPECT_EXIT(
            {
                fflush(stdout);
                dup2(2, 1);
                decodeEverything(c.bytes);
                fflush(stdout);
                _exit(0);
            },
            endedCleanlyOrFatally, "")
            << c.name;
    }
}
