// Sound, SoundChannel and SoundStream over a mixer on a made-up device: loading and the memory
// counters, fire-and-forget playbacks with pitch, pan and the repeat interval, music streams with
// their fades, and what happens when the display is lost and comes back, or audio is muted.
#include <vector>

#include "AudioTestSupport.h"
#include "FileManager.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "Qel.h"
#include "Sound.h"
#include "SoundChannel.h"
#include "SoundStream.h"
#include "TestSupport.h"

using qeltest::BareEngine;
using qeltest::TempDir;
using qeltest::writeFileBytes;

namespace {

// Each test gets its own engine, temporary folder and a mixer on a 22050 Hz made-up device. SetUp
// makes that mixer the active one and turns delayed loading off, so a Sound loads in its
// constructor unless a test turns it back on.
class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        theEngine->bEnableDelayedLoad = false;
        theEngine->fileManager->bForceDisk = true;   // the fixtures are loose files
        Mixer::setActive(&mixer);
        writeFileBytes(dir.file("beep.ogg"), audiotest::monoTone(2205));
        writeFileBytes(dir.file("theme.ogg"), audiotest::stereoTone(30000));
    }
    void TearDown() override { Mixer::setActive(nullptr); }

    UString path(const char* name) { return utf8ToWide(dir.file(name)); }
    // Walks the mixer's child list for the channel with this id; null means it has been destroyed.
    MixerChannel* channel(int32_t id) {
        for (BasicLink* link = mixer.firstChild; link; link = link->next)
            if (static_cast<MixerChannel*>(link)->id == id) return static_cast<MixerChannel*>(link);
        return nullptr;
    }
    MixerChannel* lastChannel() { return static_cast<MixerChannel*>(mixer.lastChild); }
    // Runs the device callback until the mixer has no playing channel left (bounded).
    void mixUntilQuiet(int maxCalls) {
        // Each call mixes 256 bytes and then removes ended channels, so the count falls as
        // playbacks finish. maxCalls stops the loop if a channel never ends.
        std::vector<uint8_t> out(256);
        for (int i = 0; i < maxCalls && mixer.getChannelCount() > 0; ++i) {
            mixer.mix(out.data(), int32_t(out.size()));
            mixer.destroyFinishedChannels();
        }
    }

    BareEngine engine;
    TempDir dir;
    Mixer mixer{audiotest::deviceSpec(22050)};
};

class SoundDeath : public SoundTest {
protected:
    void SetUp() override {
        // Fast death tests fork the process at the check, so the child starts with the mixer and
        // files that SetUp makes.
        GTEST_FLAG_SET(death_test_style, "fast");
        SoundTest::SetUp();
    }
};

// One step of the random generator, wrapping modulo 2^32 as uint32_t, so a test can predict
// randomSeed after a draw. The pitch test turns a step into a number in [0, 1) by taking its top
// 16 bits over 65536.
uint32_t stepSeed(uint32_t seed) { return seed * 214013u + 2531011u; }

}  // namespace

// residentSoundBytes grows by the file's size while the sound is loaded and falls back when it is
// destroyed. With delayed loading the source stays null until getSource.
TEST_F(SoundTest, LoadsAtOnceOrOnFirstUseAndCountsItsBytes) {
    const int32_t before = residentSoundBytes;
    const int32_t fileSize = int32_t(qeltest::readFileBytes(dir.file("beep.ogg")).size());
    {
        Sound sound(path("beep.ogg"), 0, 2);
        ASSERT_NE(sound.source, nullptr);
        EXPECT_EQ(sound.loadedBytes, fileSize);
        EXPECT_EQ(residentSoundBytes, before + fileSize);
        EXPECT_EQ(sound.source->bufferValues, 2 * 2205);
        EXPECT_FALSE(sound.source->loop);
        EXPECT_EQ(sound.source->maxPlaybacks, 2);
        EXPECT_EQ(sound.getClass()->name, L"Sound");
    }
    EXPECT_EQ(residentSoundBytes, before);

    // The disk switch of construction time is used again for the delayed load, then restored.
    theEngine->bEnableDelayedLoad = true;
    Sound delayed(path("beep.ogg"), Sound::LOOP, 3);
    EXPECT_EQ(delayed.source, nullptr);
    theEngine->fileManager->bForceDisk = false;
    ASSERT_NE(delayed.getSource(), nullptr);
    EXPECT_FALSE(theEngine->fileManager->bForceDisk);
    EXPECT_TRUE(delayed.source->loop);
    EXPECT_EQ(residentSoundBytes, before + fileSize);
}

TEST_F(SoundTest, PlayIsFireAndForgetAtTheRandomPitch) {
    Sound sound(path("beep.ogg"), 0, 2);
    sound.pitchMin = -0.5f;
    sound.pitchMax = 0.5f;
    randomSeed = 12345;
    sound.play();
    const float r = float(stepSeed(12345) >> 16) / 65536.0f;
    EXPECT_EQ(randomSeed, stepSeed(12345));   // exactly one draw
    ASSERT_EQ(mixer.getChannelCount(), 1);
    MixerChannel* c = lastChannel();
    EXPECT_TRUE(c->playing);
    EXPECT_EQ(c->category, 0);
    // With pitchMin −0.5 and a span of 1, the frequency is (0.5 + r) × 22050 Hz.
    EXPECT_FLOAT_EQ(c->frequency, (1.0f + -0.5f + 1.0f * r) * 22050.0f);

    // It plays to its end by itself and is then cleaned up.
    mixUntilQuiet(100);
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

// The first play comes more than 0.5 s after the start at −10, so it begins. The second comes at
// once, is blocked and leaves lastStartTime alone. nextChannelId 2 shows that ids 0 and 1 were
// both handed out while only one channel is left.
TEST_F(SoundTest, RepeatIntervalBlocksAStartButStillCostsAChannel) {
    Sound sound(path("beep.ogg"), 0, 5);
    sound.minRepeatInterval = 0.5;
    sound.lastStartTime = -10.0;
    sound.play();
    const double firstStart = sound.lastStartTime;
    EXPECT_GE(firstStart, 0.0);
    sound.play();
    EXPECT_EQ(sound.lastStartTime, firstStart);
    EXPECT_EQ(mixer.getChannelCount(), 1);
    EXPECT_EQ(mixer.nextChannelId, 2);   // the blocked one was made and released
}

// With a limit of two playbacks, the third play ends the oldest: channel 0 is gone and two remain.
TEST_F(SoundTest, PlaybackLimitCutsTheOldest) {
    Sound sound(path("beep.ogg"), 0, 2);
    for (int i = 0; i < 3; ++i) sound.play();
    EXPECT_EQ(mixer.getChannelCount(), 2);
    EXPECT_EQ(mixer.countChannelsOfSource(sound.source), 2);
    EXPECT_EQ(channel(0), nullptr);
}

TEST_F(SoundTest, SemitonesAndFrequenciesOfAChannel) {
    // Twelve semitones give about 2.0008, not exactly 2; a negative count gives the reciprocal,
    // and zero gives exactly 1.
    EXPECT_NEAR(Sound::semitoneFactor(12), 2.0008, 1e-4);
    EXPECT_DOUBLE_EQ(Sound::semitoneFactor(-12), 1.0 / Sound::semitoneFactor(12));
    EXPECT_EQ(Sound::semitoneFactor(0), 1.0);
    Sound sound(path("beep.ogg"), 0, 5);
    sound.playSemitones(12);
    EXPECT_FLOAT_EQ(lastChannel()->frequency, float(Sound::semitoneFactor(12)) * 22050.0f);
    sound.playSemitones(-12);
    EXPECT_FLOAT_EQ(lastChannel()->frequency, float(Sound::semitoneFactor(-12)) * 22050.0f);

    struct Case {
        float value;
        float hertz;
    };
    // 0.5, 1 and 100 act as multiples of the device's 22050 Hz, while 100.5 and 22050 are taken as
    // hertz; −1 gives 0.
    const Case cases[] = {{0.5f, 11025}, {22050, 22050}, {-1, 0}, {1, 22050}, {100, 2205000}, {100.5f, 100.5f}};
    for (const Case& c : cases) {
        SoundChannel handle(&sound);
        handle.setFrequency(c.value, 0.0);
        EXPECT_EQ(lastChannel()->frequency, c.hertz) << c.value;
    }
    // Each handle that was never started took its channel with it when it went out of scope, so
    // only the two semitone playbacks remain.
    EXPECT_EQ(mixer.getChannelCount(), 2);   // the unstarted handles took their channels along
}

TEST_F(SoundTest, PanFollowsTheScreenX) {
    struct Case {
        float x;
        int32_t width;
        float pan;
    };
    // Pan is x over half the width, clamped to −1..1: 160 of 640 gives 0.5 and 500 gives 1. Widths
    // of 0 and 1 give −1.
    const Case cases[] = {{-320, 640, -1}, {0, 640, 0}, {160, 640, 0.5f}, {500, 640, 1}, {-900, 640, -1}, {5, 0, -1}, {5, 1, -1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(SoundChannel::panFromScreenX(c.x, c.width), c.pan) << c.x << " " << c.width;

    Sound sound(path("beep.ogg"), 0, 5);
    sound.playAt(200.0f);   // the logical screen is 800 wide before graphics exist
    // 200 over half of 800 is 0.5, which the channel stores as 500, a thousand times the pan.
    EXPECT_FLOAT_EQ(lastChannel()->pan, 500.0f);
}

// An unstarted handle holds a channel it can set up: volume and pan are kept a thousand times
// larger, and position 0.5 lands on cursor 2204. A started handle leaves its playback running when
// it goes out of scope, while release stops it.
TEST_F(SoundTest, HandleControlsItsChannelUntilStarted) {
    Sound sound(path("beep.ogg"), Sound::LOOP, 5);
    int32_t id;
    {
        SoundChannel handle(&sound);
        id = handle.channelId;
        EXPECT_FALSE(handle.isPlaying());
        handle.setVolume(0.5f, 0.0);
        handle.setPan(-0.5f, 0.0);
        handle.setPlayPosition(0.5f);
        EXPECT_EQ(channel(id)->volume, 500.0f);
        EXPECT_EQ(channel(id)->pan, -500.0f);
        EXPECT_EQ(channel(id)->playCursor, 2204);
        handle.start();
        EXPECT_TRUE(handle.started);
        EXPECT_TRUE(handle.isPlaying());
    }
    EXPECT_TRUE(mixer.isChannelPlaying(id));   // a started looping playback lives on
    {
        SoundChannel handle(&sound);
        handle.start();
        handle.release();
        EXPECT_FALSE(handle.isPlaying());
    }
    // A looping playback ends with a fade to silence.
    mixer.setChannelVolume(id, 0.0f, 0.01);
    mixUntilQuiet(100);
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

// purge, low memory and a switch to inactive all keep a sound whose playback is running. Only
// losing the display frees it, together with its channels and counted bytes. purge frees it once
// no channel plays it.
TEST_F(SoundTest, UnloadPurgeAndDisplayLoss) {
    const int32_t before = residentSoundBytes;
    Sound sound(path("beep.ogg"), Sound::LOOP, 5);
    sound.play();
    sound.purge();   // a playing sound stays loaded
    EXPECT_NE(sound.source, nullptr);
    sound.onLowMemory();
    EXPECT_NE(sound.source, nullptr);
    sound.onQELmodeChange(MODE_OK, MODE_INACTIVE);
    EXPECT_NE(sound.source, nullptr);
    sound.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(sound.source, nullptr);
    EXPECT_EQ(mixer.getChannelCount(), 0);
    EXPECT_EQ(residentSoundBytes, before);
    sound.play();   // loads again
    EXPECT_NE(sound.source, nullptr);
    mixer.destroyAllChannels();
    sound.purge();
    EXPECT_EQ(sound.source, nullptr);
    EXPECT_EQ(residentSoundBytes, before);
}

// Without an active mixer nothing loads or plays, yet play and playAt each still step randomSeed
// once. playAtPitch, whose pitch is given, does not step it. A handle gets channel id −1, and a
// stream neither opens nor counts bytes.
TEST_F(SoundTest, MutedAudioDoesNothingButStillDrawsTheRandomPitch) {
    Mixer::setActive(nullptr);
    const int32_t soundsBefore = residentSoundBytes;
    const int32_t streamsBefore = residentStreamBytes;
    Sound sound(path("beep.ogg"), 0, 2);
    EXPECT_EQ(sound.source, nullptr);
    randomSeed = 77;
    sound.play();
    EXPECT_EQ(randomSeed, stepSeed(77));
    sound.playAt(10.0f);
    EXPECT_EQ(randomSeed, stepSeed(stepSeed(77)));
    sound.playAtPitch(2.0f);
    EXPECT_EQ(randomSeed, stepSeed(stepSeed(77)));
    EXPECT_EQ(sound.getSource(), nullptr);
    SoundChannel handle(&sound);
    EXPECT_EQ(handle.channelId, -1);
    EXPECT_FALSE(handle.isPlaying());

    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    music.play(0.0f);
    music.setVolume(0.5f, 1.0);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(music.source, nullptr);
    EXPECT_FALSE(music.memoryFile.isLoaded());
    EXPECT_EQ(residentSoundBytes, soundsBefore);
    EXPECT_EQ(residentStreamBytes, streamsBefore);
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

// Streams play in channel category 1 and plain sounds in 0. play while playing changes neither the
// channel nor the decoding position, and after stop it makes a new channel.
TEST_F(SoundTest, StreamPlaysOnceAtATimeAndStops) {
    const int32_t before = residentStreamBytes;
    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    ASSERT_NE(music.source, nullptr);
    EXPECT_EQ(residentStreamBytes, before + music.memoryFile.bytes.length);
    music.play(0.0f);
    EXPECT_TRUE(music.isPlaying());
    const int32_t id = music.channelId;
    EXPECT_EQ(channel(id)->category, 1);
    const ogg_int64_t decoded = ov_pcm_tell(&music.source->vf);
    music.play(0.5f);   // already playing: not even the position changes
    EXPECT_EQ(music.channelId, id);
    EXPECT_EQ(ov_pcm_tell(&music.source->vf), decoded);
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(mixer.getChannelCount(), 0);
    music.play(0.5f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NE(music.channelId, id);
}

// A fade to zero marks the stream silenced, and play is ignored until the fade has ended the
// playback. The next play starts at full volume, 1000.
TEST_F(SoundTest, StreamFadeOutEndsThePlaybackAndPlayWaitsForIt) {
    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    music.play(0.0f);
    const int32_t id = music.channelId;
    music.setVolume(0.0f, 0.05);
    EXPECT_TRUE(music.silenced);
    music.play(0.0f);   // still fading: nothing changes
    EXPECT_EQ(music.channelId, id);
    mixUntilQuiet(1000);
    EXPECT_FALSE(music.isPlaying());
    music.play(0.0f);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(music.silenced);
    EXPECT_EQ(channel(music.channelId)->volume, 1000.0f);
}

// Started at 90 % without LOOP, the stream ends and its channel is removed within the mixing
// bound.
TEST_F(SoundTest, NonLoopingStreamEndsByItself) {
    SoundStream music(path("theme.ogg"), 0);
    music.play(0.9f);
    mixUntilQuiet(1000);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

// Losing the display keeps the heard position and frees the decoder, the file and the channel.
// Inactive does not reopen them, while OK restarts playback and clears resumePosition.
TEST_F(SoundTest, StreamResumesWhereDecodingWasAfterTheDisplayReturns) {
    const int32_t before = residentStreamBytes;
    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    music.play(0.4f);
    const float heard = music.source->getPosition();   // 40 % plus the first block
    EXPECT_GT(heard, 0.4f);
    music.onQELmodeChange(MODE_OK, MODE_INACTIVE);
    music.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_FLOAT_EQ(music.resumePosition, heard);
    EXPECT_EQ(music.source, nullptr);
    EXPECT_FALSE(music.memoryFile.isLoaded());
    EXPECT_EQ(residentStreamBytes, before);
    EXPECT_EQ(mixer.getChannelCount(), 0);

    music.onQELmodeChange(MODE_LOST, MODE_INACTIVE);
    EXPECT_EQ(music.source, nullptr);
    music.onQELmodeChange(MODE_INACTIVE, MODE_OK);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(music.resumePosition, 0.0f);
    // Decoding went on from the remembered frame with one new block.
    const int32_t total = music.source->totalFrames;
    // The decoder resumes at heard × (totalFrames − 1), truncated, and has decoded one block of
    // bufferValues / 2 beyond it.
    const int64_t frame = int64_t(heard * float(total - 1));
    EXPECT_EQ(ov_pcm_tell(&music.source->vf), frame + music.source->bufferValues / 2);
}

// A stream that is silenced when the display is lost keeps no resume position and is not restarted
// when the display returns.
TEST_F(SoundTest, SilencedStreamDoesNotComeBack) {
    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    music.play(0.0f);
    music.setVolume(0.0f, 10.0);
    music.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(music.resumePosition, 0.0f);
    music.onQELmodeChange(MODE_INACTIVE, MODE_OK);
    EXPECT_FALSE(music.isPlaying());
}

// purge spares a playing stream; once it is stopped, low memory frees it and setVolume opens it
// again.
TEST_F(SoundTest, IdleStreamIsPurgedPlayingOneIsKept) {
    SoundStream music(path("theme.ogg"), SoundStream::LOOP);
    music.play(0.0f);
    music.purge();
    EXPECT_NE(music.source, nullptr);
    music.stop();
    music.onLowMemory();
    EXPECT_EQ(music.source, nullptr);
    music.setVolume(0.5f, 0.0);   // opens again
    EXPECT_NE(music.source, nullptr);
}

// A missing file is fatal in the constructor even with delayed loading on, so existence is checked
// at construction. A null sound fails SoundChannel's pSound check.
TEST_F(SoundDeath, MissingFilesAndNullSoundsAreFatal) {
    theEngine->bEnableDelayedLoad = true;
    EXPECT_QEL_FATAL(Sound(path("missing.ogg"), 0, 1), "verification failed");
    EXPECT_QEL_FATAL(SoundStream(path("missing.ogg"), 0), "verification failed");
    EXPECT_QEL_FATAL(SoundChannel(nullptr), "Statement: pSound!=NULL\n Function: SoundChannel()");
}
