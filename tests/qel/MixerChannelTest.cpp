// Mixer channel arithmetic against a source of known samples: balance law, volume and master
// volume, nearest-sample resampling, fades per output frame, buffer ends, and guards.
#include <cmath>
#include <vector>

#include "AudioTestSupport.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "TestSupport.h"

using audiotest::FakeSource;
using qeltest::BareEngine;

namespace {

// Stereo values whose left side counts frames 1, 2, 3 ... and whose right side is minus that.
std::vector<float> ramp(int frames) {
    // Values are interleaved left then right for each frame, so frame i (from 0) has left value
    // i+1. A left value read back tells which source frame was mixed.
    std::vector<float> v;
    for (int i = 1; i <= frames; ++i) {
        v.push_back(float(i));
        v.push_back(-float(i));
    }
    return v;
}

// The left values of an output buffer.
std::vector<float> lefts(const std::vector<float>& out) {
    std::vector<float> v;
    // Takes every even index, which gives the left values of interleaved stereo output.
    for (size_t i = 0; i < out.size(); i += 2) v.push_back(out[i]);
    return v;
}

class MixerChannelTest : public testing::Test {
protected:
    BareEngine engine;
    // A 22050 Hz device shared by the tests of this fixture; tests that need another rate build
    // their own Mixer.
    Mixer mixer{audiotest::deviceSpec(22050)};
};

}  // namespace

TEST_F(MixerChannelTest, NewChannelTakesTheSourceRateAndItsFirstBuffer) {
    // Four frames at 11025 Hz, so playMax counts 8 values, two per frame.
    FakeSource source(ramp(4), 11025);
    MixerChannel channel(&source, &mixer);
    // The frequency is taken from the source rate, and the volume starts at 1000, the full scale
    // used by the balance cases.
    EXPECT_EQ(channel.frequency, 11025.0f);
    EXPECT_EQ(channel.volume, 1000.0f);
    EXPECT_EQ(channel.pan, 0.0f);
    EXPECT_FALSE(channel.playing);
    EXPECT_EQ(channel.playCursor, 0);
    EXPECT_EQ(channel.playMax, 8);
    // The constructor has already asked the source for its first buffer once.
    EXPECT_EQ(source.refills, 1);
}

TEST_F(MixerChannelTest, BalanceLawAndVolumes) {
    struct Case {
        float pan;
        float volume;
        uint8_t category;
        float soundMaster;
        float musicMaster;
        float left;    // gain of the left side
        float right;
    };
    // The side the pan points away from is scaled by 1 minus |pan|/1000, and the other side stays
    // at 1: pan 500 gives left 0.5, and pan -250 gives right 0.75. Both sides are also multiplied
    // by volume/1000 and by the master of the category: volume 500 with sound master 0.5 gives
    // 0.25, and category 1 uses the music master instead.
    const Case cases[] = {
        {0, 1000, 0, 1, 1, 1, 1},
        {500, 1000, 0, 1, 1, 0.5f, 1},
        {-250, 1000, 0, 1, 1, 1, 0.75f},
        {1000, 1000, 0, 1, 1, 0, 1},
        {-1000, 1000, 0, 1, 1, 1, 0},
        {0, 500, 0, 0.5f, 1, 0.25f, 0.25f},
        {0, 500, 1, 0.5f, 1, 0.5f, 0.5f},      // music uses the music master
        {500, 1000, 1, 1, 0.5f, 0.25f, 0.5f},
        {0, 0, 0, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // One looping frame with left 0.5 and right 0.25, so both output frames show the gains
        // directly.
        FakeSource source({0.5f, 0.25f}, 22050, true);
        MixerChannel channel(&source, &mixer);
        channel.playing = true;
        channel.pan = c.pan;
        channel.volume = c.volume;
        channel.category = c.category;
        // The mixer is shared by all cases, so both masters are set each time.
        mixer.soundVolume = c.soundMaster;
        mixer.musicVolume = c.musicMaster;
        std::vector<float> out(4, 0.0f);
        channel.mixChannel(out.data(), 4);
        for (int f = 0; f < 2; ++f) {
            EXPECT_FLOAT_EQ(out[2 * f], 0.5f * c.left) << c.pan << " " << c.volume;
            EXPECT_FLOAT_EQ(out[2 * f + 1], 0.25f * c.right) << c.pan << " " << c.volume;
        }
    }
}

TEST_F(MixerChannelTest, NearestSampleResampling) {
    struct Case {
        const char* name;
        int deviceRate;
        float frequency;
        std::vector<float> expected;   // left values of 8 output frames
    };
    // The position moves by frequency/deviceRate per output frame and is truncated when read. At
    // pitch 1.5 the positions 0, 1.5, 3, 4.5, 6 read frames 0, 1, 3, 4, 6, giving 1, 2, 4, 5, 7.
    // Zero and negative frequencies do not move the position.
    const Case cases[] = {
        {"same rate", 22050, 22050, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"half rate on the device: every frame twice", 44100, 22050, {1, 1, 2, 2, 3, 3, 4, 4}},
        {"pitch 2: every other frame", 22050, 44100, {1, 3, 5, 7, 9, 11, 13, 15}},
        {"pitch 1.5 truncates", 22050, 33075, {1, 2, 4, 5, 7, 8, 10, 11}},
        {"frequency 0 holds the frame", 22050, 0, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"negative frequency holds the frame", 22050, -22050, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        Mixer device(audiotest::deviceSpec(c.deviceRate));
        FakeSource source(ramp(20), 22050);
        MixerChannel channel(&source, &device);
        channel.playing = true;
        channel.frequency = c.frequency;
        std::vector<float> out(16, 0.0f);
        channel.mixChannel(out.data(), 16);
        EXPECT_EQ(lefts(out), c.expected) << c.name;
        // The right value must come from the same frame as the left.
        EXPECT_EQ(out[1], -out[0]) << c.name;
        // playCursor counts values, so it must stay on a frame boundary.
        EXPECT_EQ(channel.playCursor % 2, 0) << c.name;
    }
}

TEST_F(MixerChannelTest, LoopingSourceWrapsInsideOneCall) {
    FakeSource source(ramp(3), 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    std::vector<float> out(16, 0.0f);
    channel.mixChannel(out.data(), 16);
    // Three frames loop inside one call. After eight output frames the next frame is frame 2,
    // which is value index 4.
    EXPECT_EQ(lefts(out), (std::vector<float>{1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_FALSE(channel.bMarkedForDeletion);
    EXPECT_EQ(channel.playCursor, 4);
}

TEST_F(MixerChannelTest, SourceEndFinishesTheChannel) {
    FakeSource source(ramp(3), 22050, false);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    std::vector<float> out(16, 0.0f);
    channel.mixChannel(out.data(), 16);
    // After the third frame the non-looping source is done: the rest of the buffer is left
    // untouched and the channel is marked for deletion.
    EXPECT_EQ(lefts(out), (std::vector<float>{1, 2, 3, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(channel.bMarkedForDeletion);
}

TEST_F(MixerChannelTest, FractionIsDroppedAtTheEndOfEveryCall) {
    FakeSource source(ramp(20), 22050);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    channel.frequency = 33075;   // 1.5 frames a frame
    std::vector<float> out(6, 0.0f);
    channel.mixChannel(out.data(), 6);   // frames 0, 1.5, 3 -> position 4.5 kept as 4
    EXPECT_EQ(lefts(out), (std::vector<float>{1, 2, 4}));
    EXPECT_EQ(channel.playCursor, 8);
    std::fill(out.begin(), out.end(), 0.0f);
    channel.mixChannel(out.data(), 6);
    // The second call resumes at frame 4: positions 4, 5.5 and 7 read the values 5, 6 and 8.
    EXPECT_EQ(lefts(out), (std::vector<float>{5, 6, 8}));
}

TEST_F(MixerChannelTest, VolumeFadeToSilenceEndsOnItsLastFrameUnmixed) {
    FakeSource source({1.0f, 1.0f}, 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    channel.volumeStep = -250.0f;
    channel.volumeFadeFrames = 4;
    std::vector<float> out(16, 0.0f);
    channel.mixChannel(out.data(), 16);
    // Volume steps from 1000 to 750, 500 and 250 before each frame is mixed. The fourth step
    // reaches 0, that frame is not mixed, and the channel is marked for deletion.
    EXPECT_EQ(lefts(out), (std::vector<float>{0.75f, 0.5f, 0.25f, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(channel.bMarkedForDeletion);
    EXPECT_EQ(channel.volumeFadeFrames, 0);
}

TEST_F(MixerChannelTest, VolumeSetToZeroWithoutFadeKeepsTheChannel) {
    FakeSource source({1.0f, 1.0f}, 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    channel.volume = 0.0f;
    std::vector<float> out(8, 0.0f);
    channel.mixChannel(out.data(), 8);
    EXPECT_EQ(lefts(out), (std::vector<float>{0, 0, 0, 0}));
    // Only a fade that ends in silence deletes the channel; a volume set directly to 0 just mixes
    // silence.
    EXPECT_FALSE(channel.bMarkedForDeletion);
}

TEST_F(MixerChannelTest, PanAndFrequencyFadesRunPerFrameAndStop) {
    FakeSource source(ramp(20), 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    channel.panStep = 500.0f;
    channel.panFadeFrames = 2;
    channel.frequencyStep = 22050.0f;
    channel.frequencyFadeFrames = 1;
    std::vector<float> out(10, 0.0f);
    channel.mixChannel(out.data(), 10);
    // pan 500 then 1000: the left side halves, then goes silent; the step becomes 2 at once.
    EXPECT_EQ(lefts(out), (std::vector<float>{0.5f, 0, 0, 0, 0}));
    // The right values -1, -3 and -5 show that frames 0, 2 and 4 were read, and that the right
    // side keeps full gain throughout the pan fade.
    EXPECT_EQ(out[1], -1.0f);
    EXPECT_EQ(out[3], -3.0f);
    EXPECT_EQ(out[5], -5.0f);
    EXPECT_EQ(channel.pan, 1000.0f);
    EXPECT_EQ(channel.frequency, 44100.0f);
    // Both counters end at zero, so the fades stop once their targets are reached.
    EXPECT_EQ(channel.panFadeFrames, 0);
    EXPECT_EQ(channel.frequencyFadeFrames, 0);
}

TEST_F(MixerChannelTest, UnstartedChannelAddsNothingAndLeavesTheSourceAlone) {
    FakeSource source(ramp(4), 22050);
    MixerChannel channel(&source, &mixer);
    std::vector<float> out(8, 0.0f);
    channel.mixChannel(out.data(), 8);
    // An unstarted channel adds nothing and does not refill the source.
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
    EXPECT_EQ(source.refills, 1);
    channel.playing = true;
    // Zero and negative counts return without touching the source, even on a playing channel.
    channel.mixChannel(out.data(), 0);
    channel.mixChannel(out.data(), -4);
    EXPECT_EQ(source.refills, 1);
}

TEST_F(MixerChannelTest, OddCountMixesWholeFramesOnly) {
    FakeSource source(ramp(4), 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    // The buffer starts at 7 to show that mixing adds into it. A count of 5 covers two whole
    // frames, giving 7+1, 7-1, 7+2 and 7-2, and the last two values stay 7.
    std::vector<float> out(6, 7.0f);
    channel.mixChannel(out.data(), 5);
    EXPECT_EQ(out, (std::vector<float>{8, 6, 9, 5, 7, 7}));
}

TEST_F(MixerChannelTest, HugeFrequencyAndBadCursorsStayInsideTheBuffer) {
    FakeSource source(ramp(4), 22050, false);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    // A step this large jumps past the end after the first frame, so the non-looping source ends
    // at once.
    channel.frequency = 1e30f;
    std::vector<float> out(8, 0.0f);
    channel.mixChannel(out.data(), 8);
    EXPECT_EQ(lefts(out), (std::vector<float>{1, 0, 0, 0}));
    EXPECT_TRUE(channel.bMarkedForDeletion);

    // A cursor past the end asks the source again; a looping one starts over.
    FakeSource looping(ramp(4), 22050, true);
    MixerChannel other(&looping, &mixer);
    other.playing = true;
    // 400 is far beyond playMax 8; the count of 4 mixes two frames from the restarted buffer.
    other.playCursor = 400;
    std::fill(out.begin(), out.end(), 0.0f);
    other.mixChannel(out.data(), 4);
    EXPECT_EQ(lefts(out), (std::vector<float>{1, 2, 0, 0}));
}

TEST_F(MixerChannelTest, OddCursorIsFatal) {
    GTEST_FLAG_SET(death_test_style, "fast");
    FakeSource source(ramp(4), 22050, true);
    MixerChannel channel(&source, &mixer);
    channel.playing = true;
    // An odd cursor points at a right value, and mixChannel's even-cursor assertion is fatal.
    channel.playCursor = 3;
    std::vector<float> out(4, 0.0f);
    EXPECT_QEL_FATAL(channel.mixChannel(out.data(), 4), "Statement: playCursor%2==0\n Function: mixChannel()");
}
