// Mixer: channel ids and the playback limit of a source, value targets and fade lengths, the
// lifecycle of finished channels, and the conversion of the clamped sum into every device format.
#include <thread>
#include <vector>

#include "AudioTestSupport.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "TestSupport.h"

using audiotest::FakeSource;
using qeltest::BareEngine;
using qeltest::readFileBytes;

namespace {

class MixerTest : public testing::Test {
protected:
    // Walks the mixer's child list from firstChild through next, treating each link as a
    // MixerChannel. Returns nullptr when no channel has the id.
    MixerChannel* channel(int32_t id) {
        for (BasicLink* link = mixer.firstChild; link; link = link->next)
            if (static_cast<MixerChannel*>(link)->id == id) return static_cast<MixerChannel*>(link);
        return nullptr;
    }
    // Ids in list order; tests compare this list to see which channels were removed.
    std::vector<int32_t> ids() {
        std::vector<int32_t> v;
        for (BasicLink* link = mixer.firstChild; link; link = link->next) v.push_back(static_cast<MixerChannel*>(link)->id);
        return v;
    }

    BareEngine engine;
    Mixer mixer{audiotest::deviceSpec(22050)};
};

class MixerDeath : public MixerTest {
protected:
    // Every death test of this fixture uses gtest's "fast" style.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

}  // namespace

TEST_F(MixerTest, DerivesItsSizesFromTheGrantedDevice) {
    // Derived from the default deviceSpec: 128 values in the mix buffer and 2 bytes per 16-bit
    // sample.
    EXPECT_EQ(mixer.mixBufferSize, 128);
    EXPECT_EQ(int(mixer.mixBuffer.size()), 128);
    EXPECT_EQ(mixer.bytesPerSample, 2);
    EXPECT_DOUBLE_EQ(mixer.secondsPerFrame, 1.0 / 22050);
    // 256 frames of 8-bit output: one byte per sample and 512 values, two per frame.
    Mixer eightBit(audiotest::deviceSpec(11025, AUDIO_U8, 256));
    EXPECT_EQ(eightBit.bytesPerSample, 1);
    EXPECT_EQ(eightBit.mixBufferSize, 512);
    SDL_AudioSpec noSize = audiotest::deviceSpec();
    // A device that reports no size and no samples still gets a nonzero bytesPerSample.
    noSize.size = 0;
    noSize.samples = 0;
    Mixer degenerate(noSize);
    EXPECT_EQ(degenerate.bytesPerSample, 2);   // never a division by zero in mix
    std::vector<uint8_t> out(8, 0xee);
    // A zero-byte mix must return without failing.
    degenerate.mix(out.data(), 0);
}

TEST_F(MixerTest, ThirdPlaybackOfASourceWithTwoCutsTheOldest) {
    // The fourth FakeSource argument allows at most two playbacks of the source at a time.
    FakeSource source({0.1f, 0.1f}, 22050, true, 2);
    FakeSource other({0.1f, 0.1f}, 22050, true, 2);
    EXPECT_EQ(mixer.allocateChannel(&source, 0), 0);
    EXPECT_EQ(mixer.allocateChannel(&other, 0), 1);
    // Ids rise from 0 and are not reused. The third allocation of source (id 3) removes its oldest
    // channel, id 0, leaving 1, 2 and 3.
    EXPECT_EQ(mixer.allocateChannel(&source, 0), 2);
    EXPECT_EQ(mixer.allocateChannel(&source, 0), 3);
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(mixer.countChannelsOfSource(&source), 2);
    EXPECT_EQ(mixer.countChannelsOfSource(&other), 1);
    // The second allocateChannel argument becomes the category: 0 here and 1 for id 4.
    EXPECT_EQ(channel(3)->category, 0);
    EXPECT_EQ(mixer.allocateChannel(&other, 1), 4);
    EXPECT_EQ(channel(4)->category, 1);
}

TEST_F(MixerTest, ValueTargetsAreClampedAndFadesCountedInFrames) {
    FakeSource source({0.1f, 0.1f}, 22050, true);
    const int32_t id = mixer.allocateChannel(&source, 0);
    MixerChannel* c = channel(id);
    struct Case {
        const char* name;
        void (Mixer::*set)(int32_t, float, double);
        float value;
        float MixerChannel::*field;
        float expected;
    };
    // The setters scale their input by 1000 and clamp it: volume to 0 through 1000, pan to -1000
    // through 1000. Frequency is stored as given, even when negative.
    const Case cases[] = {
        {"volume 0.5", &Mixer::setChannelVolume, 0.5f, &MixerChannel::volume, 500},
        {"volume 2", &Mixer::setChannelVolume, 2.0f, &MixerChannel::volume, 1000},
        {"volume -1", &Mixer::setChannelVolume, -1.0f, &MixerChannel::volume, 0},
        {"pan -3", &Mixer::setChannelPan, -3.0f, &MixerChannel::pan, -1000},
        {"pan 0.25", &Mixer::setChannelPan, 0.25f, &MixerChannel::pan, 250},
        {"frequency 44100", &Mixer::setChannelFrequency, 44100.0f, &MixerChannel::frequency, 44100},
        {"frequency -5 is not clamped", &Mixer::setChannelFrequency, -5.0f, &MixerChannel::frequency, -5},
    };
    for (const Case& k : cases) {
        (mixer.*k.set)(id, k.value, 0.0);
        EXPECT_EQ(c->*k.field, k.expected) << k.name;
    }
    EXPECT_EQ(c->volumeFadeFrames, 0);

    c->volume = 1000.0f;
    mixer.setChannelVolume(id, 0.0f, 0.25);
    // Fade frames are seconds times the device rate, truncated: 0.25 × 22050 = 5512.5 gives 5512.
    // The step spreads the change of 0 - 1000 over those frames.
    EXPECT_EQ(c->volumeFadeFrames, 5512);
    EXPECT_FLOAT_EQ(c->volumeStep, -1000.0f / 5512);
    EXPECT_EQ(c->volume, 1000.0f);   // the fade moves it, not the setter
    mixer.setChannelPan(id, 1.0f, 1.0);
    // 1.0 s gives 22050 frames, and 0.5 s below gives 11025.
    EXPECT_EQ(c->panFadeFrames, 22050);
    mixer.setChannelFrequency(id, 0.0f, 0.5);
    EXPECT_EQ(c->frequencyFadeFrames, 11025);
    mixer.setChannelVolume(id, 1.0f, -2.0);   // a negative time is at once
    EXPECT_EQ(c->volume, 1000.0f);
    EXPECT_EQ(c->volumeFadeFrames, 0);
    // 1e300 s is far beyond the counter's range; the counter must still come out positive.
    mixer.setChannelVolume(id, 1.0f, 1e300);  // a fade longer than a counter can hold
    EXPECT_GT(c->volumeFadeFrames, 0);

    // Unknown and negative ids are ignored.
    mixer.setChannelVolume(-1, 0.5f, 0.0);
    mixer.setChannelPan(99, 0.5f, 0.0);
    mixer.startChannel(99);
    mixer.releaseChannel(-1);
    EXPECT_EQ(mixer.getChannelCount(), 1);
}

TEST_F(MixerTest, PlayPositionIsEvenAndInsideTheBuffer) {
    FakeSource source(std::vector<float>(12, 0.1f), 22050, true);
    const int32_t id = mixer.allocateChannel(&source, 0);
    struct Case {
        float fraction;
        int32_t cursor;
    };
    // The fraction maps to a whole frame, truncated, and then to a value index: 6 frames × 0.3 =
    // 1.8 gives frame 1 and cursor 2, while 0.5 gives frame 3 and cursor 6. Fractions below 0 or
    // above 1 end at 0 and 12.
    const Case cases[] = {{0.5f, 6}, {0.3f, 2}, {0.0f, 0}, {1.0f, 12}, {-1.0f, 0}, {2.0f, 12}};
    for (const Case& c : cases) {
        mixer.setChannelPlayPosition(id, c.fraction);
        EXPECT_EQ(channel(id)->playCursor, c.cursor) << c.fraction;
    }
}

TEST_F(MixerTest, FinishedChannelsAreCountedUntilDestroyed) {
    FakeSource once({0.5f, 0.5f}, 22050, false);
    FakeSource loop({0.5f, 0.5f}, 22050, true);
    const int32_t a = mixer.allocateChannel(&once, 0);
    const int32_t b = mixer.allocateChannel(&loop, 0);
    EXPECT_FALSE(mixer.isChannelPlaying(a));   // allocated, not started
    mixer.startChannel(a);
    mixer.startChannel(b);
    EXPECT_TRUE(mixer.isChannelPlaying(a));
    std::vector<uint8_t> out(16);
    // 16 bytes of 16-bit output are 8 values, or four frames. The one-frame non-looping source
    // ends during this mix.
    mixer.mix(out.data(), 16);
    EXPECT_FALSE(mixer.isChannelPlaying(a));   // ended during the mix, not yet destroyed
    EXPECT_TRUE(mixer.isChannelPlaying(b));
    // The finished channel still counts in getChannelCount but no longer in countChannelsOfSource,
    // until destroyFinishedChannels removes it.
    EXPECT_EQ(mixer.getChannelCount(), 2);
    EXPECT_EQ(mixer.countChannelsOfSource(&once), 0);
    mixer.destroyFinishedChannels();
    EXPECT_EQ(mixer.getChannelCount(), 1);
    EXPECT_EQ(ids(), std::vector<int32_t>{b});
}

TEST_F(MixerTest, ReleasingASourceOrEverythingDestroysItsChannels) {
    FakeSource one({0.5f, 0.5f}, 22050, true);
    FakeSource two({0.5f, 0.5f}, 22050, true);
    mixer.allocateChannel(&one, 0);
    const int32_t keep = mixer.allocateChannel(&two, 0);
    mixer.allocateChannel(&one, 0);
    // Both channels of one go, though they are not adjacent in the list; the channel of two stays.
    mixer.releaseSource(&one);
    EXPECT_EQ(ids(), std::vector<int32_t>{keep});
    mixer.releaseChannel(keep);
    EXPECT_EQ(mixer.getChannelCount(), 0);
    mixer.allocateChannel(&one, 0);
    mixer.allocateChannel(&two, 0);
    mixer.destroyAllChannels();
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

TEST_F(MixerTest, SumIsClampedAndConvertedForEveryFormat) {
    struct Case {
        const char* name;
        SDL_AudioFormat format;
        std::vector<float> values;   // one channel's left sample each, all at full volume
        std::vector<uint8_t> bytes;  // the first output value
        float stored;                // what stays in the mix buffer
    };
    // Each case mixes looping sources with left value v and right value 0, then checks the bytes
    // of the first output value. The sum is clamped to -1 through 1 before conversion, so 0.8 +
    // 0.8 and -3 give the same bytes as 1 and -1. The signed MSB case for 0.5 holds the LSB bytes
    // in swapped order.
    const Case cases[] = {
        {"two channels of 0.8 clamp to 1", AUDIO_S16LSB, {0.8f, 0.8f}, {0xf8, 0x7f}, 1.0f},
        {"-1", AUDIO_S16LSB, {-1.0f}, {0x08, 0x80}, -1.0f},
        {"-3 clamps", AUDIO_S16LSB, {-3.0f}, {0x08, 0x80}, -1.0f},
        {"0.5 signed 16 LSB", AUDIO_S16LSB, {0.5f}, {0xfc, 0x3f}, 0.5f},
        {"0.5 signed 16 MSB", AUDIO_S16MSB, {0.5f}, {0x3f, 0xfc}, 0.5f},
        {"0.5 unsigned 16 LSB", AUDIO_U16LSB, {0.5f}, {0xfc, 0xbf}, 0.5f},
        {"-1 unsigned 16 MSB", AUDIO_U16MSB, {-1.0f}, {0x00, 0x08}, -1.0f},
        {"0.5 unsigned 8", AUDIO_U8, {0.5f}, {190}, 0.5f},
        {"-1 unsigned 8", AUDIO_U8, {-1.0f}, {3}, -1.0f},
        {"0.5 signed 8", AUDIO_S8, {0.5f}, {62}, 0.5f},
        {"-0.5 signed 8 truncates", AUDIO_S8, {-0.5f}, {uint8_t(-62)}, -0.5f},
        {"silence", AUDIO_S16LSB, {}, {0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        // Four frames per device buffer, so out holds four stereo frames at the byte width of the
        // format.
        Mixer device(audiotest::deviceSpec(22050, c.format, 4));
        std::vector<std::unique_ptr<FakeSource>> sources;
        for (float v : c.values) {
            sources.push_back(std::make_unique<FakeSource>(std::vector<float>{v, 0.0f}, 22050, true));
            device.startChannel(device.allocateChannel(sources.back().get(), 0));
        }
        const int32_t bytesPerValue = SDL_AUDIO_BITSIZE(c.format) / 8;
        // The 0xee fill shows which bytes the mix wrote.
        std::vector<uint8_t> out(4 * 2 * bytesPerValue, 0xee);
        device.mix(out.data(), int32_t(out.size()));
        for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(out[i], c.bytes[i]) << c.name << " byte " << i;
        // The clamped sum stays in mixBuffer. Index 2 is the left value of the second frame, which
        // comes from the same looping frame.
        EXPECT_EQ(device.mixBuffer[0], c.stored) << c.name;
        EXPECT_EQ(device.mixBuffer[2], c.stored) << c.name;
        // Channels are removed here, before the sources in this iteration are destroyed at the end
        // of the loop body.
        device.destroyAllChannels();
    }
}

TEST_F(MixerTest, UnknownFormatWritesNothingAndNaNBecomesSilence) {
    FakeSource source({0.5f, 0.5f}, 22050, true);
    Mixer floats(audiotest::deviceSpec(22050, AUDIO_F32LSB, 4));
    floats.startChannel(floats.allocateChannel(&source, 0));
    std::vector<uint8_t> out(32, 0xee);
    floats.mix(out.data(), 32);
    // A format without a conversion leaves every byte as it was.
    EXPECT_EQ(out, std::vector<uint8_t>(32, 0xee));
    floats.destroyAllChannels();

    // A NaN left sample is written as two zero bytes.
    FakeSource bad({std::nanf(""), 0.5f}, 22050, true);
    mixer.startChannel(mixer.allocateChannel(&bad, 0));
    std::vector<uint8_t> pcm(8, 0xee);
    mixer.mix(pcm.data(), 8);
    EXPECT_EQ(pcm[0], 0);
    EXPECT_EQ(pcm[1], 0);
}

TEST_F(MixerTest, ActiveMixerIsForgottenWithIt) {
    auto* device = new Mixer(audiotest::deviceSpec());
    Mixer::setActive(device);
    EXPECT_EQ(Mixer::getActive(), device);
    // Deleting the active mixer clears the active pointer, so getActive does not return the
    // destroyed object.
    delete device;
    EXPECT_EQ(Mixer::getActive(), nullptr);
}

TEST_F(MixerDeath, NullSourceIsFatal) {
    // allocateChannel asserts that the source is not null.
    EXPECT_QEL_FATAL(mixer.allocateChannel(nullptr, 0), "Statement: pSampleSource!=NULL\n Function: allocateChannel()");
}

TEST_F(MixerDeath, OversizedDeviceBufferOnTheAudioThreadLogsAndExits) {
    // 1024 bytes of 16-bit output are 512 values, more than the 128-value mix buffer.
    std::vector<uint8_t> out(1024);
    EXPECT_QEL_FATAL(
        {
            std::thread audio([&] { mixer.mix(out.data(), 1024); });
            audio.join();
        },
        "*** ERROR *** Error: Assertion failed.\n Statement: numSamples<=mixBufferSize\n Function: mix()");
    // The failure on that thread writes a crash log that names the failed statement and the forced
    // exit.
    const std::string crash = readFileBytes(engine.home().userFolder() + "crash.KR7Vindledemo.log");
    EXPECT_NE(crash.find("Statement: numSamples<=mixBufferSize"), std::string::npos);
    EXPECT_NE(crash.find("error(): Forced exit.\n"), std::string::npos);
}
