// The audio service on SDL's own device thread. The disk driver writes the mixed stream to a file,
// so these tests hear what a player would: a sound played by name, music that plays, fades, stops
// and resumes, a paused device and a muted configuration. The dummy driver's thread mixes too.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "AudioTestSupport.h"
#include "FileManager.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "MixerOGGstream.h"
#include "Qel.h"
#include "QelAudio.h"
#include "ResourceManager.h"
#include "ScopedEnv.h"
#include "Sound.h"
#include "SoundStream.h"
#include "TestSupport.h"
#include "WadTestArchive.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 22050;
constexpr int kBufferFrames = 256;                 // what a 0.012 s mix buffer gives at 22,050 Hz
constexpr size_t kBufferValues = 2 * kBufferFrames;
// Every wait ends after this, whatever the device does.
constexpr auto kMaxWait = std::chrono::seconds(4);
// A stretch of this many silent values (0.2 s) means the output went quiet: the tones never pause.
constexpr size_t kQuietValues = 2 * kRate / 5;
constexpr int kBeepFrames = 11025;

size_t seconds(double s) { return 2 * static_cast<size_t>(s * kRate); }

// The raw stream the disk driver writes: signed 16-bit little-endian stereo, as the mixer asked.
std::vector<int16_t> readValues(const std::string& path) {
    const std::string bytes = qeltest::readFileBytes(path);
    std::vector<int16_t> values(bytes.size() / 2);
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 2);
    return values;
}

bool silent(const std::vector<int16_t>& v, size_t from, size_t to) {
    for (size_t i = from; i < to && i < v.size(); ++i)
        if (v[i] != 0) return false;
    return true;
}

int peak(const std::vector<int16_t>& v, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to && i < v.size(); ++i) p = std::max(p, std::abs(int(v[i])));
    return p;
}

// Polls the output until the condition holds on what is on disk, or the wait runs out.
template <typename Condition>
bool waitFor(const std::string& path, Condition condition) {
    const auto deadline = Clock::now() + kMaxWait;
    for (;;) {
        if (condition(readValues(path))) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

size_t valueCount(const std::string& path) { return readValues(path).size(); }

// A non-zero value at or after `from`.
bool waitForSound(const std::string& path, size_t from) {
    return waitFor(path, [from](const std::vector<int16_t>& v) { return v.size() > from && !silent(v, from, v.size()); });
}

// The output after `from` ends in a quiet stretch; gives where the quiet began (after the last sound).
bool waitForQuiet(const std::string& path, size_t from, size_t* quietStart) {
    return waitFor(path, [&](const std::vector<int16_t>& v) {
        if (v.size() < from + kQuietValues || !silent(v, v.size() - kQuietValues, v.size())) return false;
        size_t start = v.size();
        while (start > from && v[start - 1] == 0) --start;
        *quietStart = start;
        return true;
    });
}

// Once the output has `count` more values after `from`, all of them are zero.
bool staysSilent(const std::string& path, size_t from, size_t count) {
    std::vector<int16_t> v;
    const bool grew = waitFor(path, [&](const std::vector<int16_t>& now) {
        v = now;
        return now.size() >= from + count;
    });
    return grew && silent(v, from, from + count);
}

// The audio service on the disk driver, writing into a private temporary folder, with a fixture
// archive holding one effect and one track. The device runs about four times faster than real time.
class DiskAudio : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);   // SDL picks its driver only when audio starts
        theEngine->bEnableDelayedLoad = false;
        theEngine->userConfig->setDouble(L"QelAudio", L"mixBufferDuration", 0.012);
        const std::string archive = dir.file("sounds.dat");
        qeltest::writeFileBytes(archive, wadtest::build({{"sfx/beep.ogg", audiotest::monoTone(kBeepFrames)},
                                                         {"sfx/music/theme.ogg", audiotest::stereoTone(30000)}}));
        theEngine->fileManager->useWad(utf8ToWide(archive));
        // What is on disk trails the device: stdio holds up to a block of the file system, and
        // one or two mixed buffers may still be on their way to the file when the main thread acts.
        struct stat info {};
        ASSERT_EQ(stat(dir.path().c_str(), &info), 0);
        lagValues = static_cast<size_t>(std::max<blksize_t>(info.st_blksize, 4096)) / 2 + 2 * kBufferValues;
    }
    void TearDown() override { delete audio; }

    // Starts the service and checks it really writes to the file.
    void startAudio() {
        audio = new QelAudio();
        ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
        ASSERT_NE(audio->mixer, nullptr);
        ASSERT_EQ(audio->mixer->spec.samples, kBufferFrames);
    }
    // Closes the device: everything it wrote is on disk afterwards.
    std::vector<int16_t> closeAndRead() {
        delete audio;
        audio = nullptr;
        return readValues(output);
    }
    bool channelPlaying(int32_t id) {
        SDL_LockAudio();
        const bool playing = audio->mixer->isChannelPlaying(id);
        SDL_UnlockAudio();
        return playing;
    }
    bool waitUntilStopped(int32_t id) {
        const auto deadline = Clock::now() + kMaxWait;
        while (channelPlaying(id)) {
            if (Clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    template <typename T>
    T* named(const wchar_t* name) {
        return dynamic_cast<T*>(theEngine->resourceManager->find(name, true));
    }

    qeltest::BareEngine engine;
    qeltest::TempDir dir;
    const std::string output = dir.file("out.raw");
    qeltest::ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    qeltest::ScopedEnv file{"SDL_DISKAUDIOFILE", output};
    qeltest::ScopedEnv pace{"SDL_DISKAUDIODELAY", "3"};   // ms per 256-frame buffer
    QelAudio* audio = nullptr;
    size_t lagValues = 0;
};

TEST_F(DiskAudio, ASoundPlayedByNameReachesTheDeviceAndItsChannelGoesWhenItEnds) {
    startAudio();
    auto beep = std::make_unique<Sound>(L"sfx/beep.ogg", 0, 2);
    theEngine->resourceManager->addResource(L"beep", beep.get());
    ASSERT_TRUE(waitFor(output, [](const std::vector<int16_t>& v) { return v.size() >= kQuietValues; }));
    EXPECT_TRUE(silent(readValues(output), 0, SIZE_MAX)) << "nothing plays yet";

    const size_t before = valueCount(output);
    named<Sound>(L"beep")->play();
    const int32_t id = audio->mixer->nextChannelId - 1;
    EXPECT_EQ(audio->getChannelCount(), 1);
    ASSERT_TRUE(waitForSound(output, before)) << "the sound never reached the device";

    // The audio thread only marks the finished channel; the next frame's update destroys it.
    ASSERT_TRUE(waitUntilStopped(id));
    EXPECT_EQ(audio->getChannelCount(), 1);
    audio->update();
    EXPECT_EQ(audio->getChannelCount(), 0);
    size_t quiet = 0;
    ASSERT_TRUE(waitForQuiet(output, before, &quiet));

    // The whole file: silence, the half-second tone once at full pitch in both sides, silence.
    const std::vector<int16_t> v = closeAndRead();
    size_t first = 0;
    while (first < v.size() && v[first] == 0) ++first;
    size_t last = v.size();
    while (last > first && v[last - 1] == 0) --last;
    ASSERT_LT(first, last);
    EXPECT_EQ(last, quiet);
    const long frames = long(last / 2) - long(first / 2);
    EXPECT_NEAR(frames, kBeepFrames, 100);
    EXPECT_GT(v.size() - last, kQuietValues);
    int left = 0, right = 0;
    for (size_t i = first; i < last; i += 2) {
        left = std::max(left, std::abs(int(v[i])));
        right = std::max(right, std::abs(int(v[i + 1])));
    }
    EXPECT_GT(left, 12000);   // amplitude 0.5 of 32760, give or take the codec
    EXPECT_LT(left, 20000);
    EXPECT_NEAR(right, left, 2000);
}

TEST_F(DiskAudio, MusicPlaysFadesStopsAndResumes) {
    startAudio();
    auto theme = std::make_unique<SoundStream>(L"sfx/music/theme.ogg", SoundStream::LOOP);
    theEngine->resourceManager->addResource(L"theme", theme.get());

    // Plays, and keeps playing past the track's end (1.4 s) because it loops.
    size_t mark = valueCount(output);
    audio->playMusic(named<SoundStream>(L"theme"));
    ASSERT_TRUE(waitForSound(output, mark));
    ASSERT_TRUE(waitFor(output, [mark](const std::vector<int16_t>& v) { return v.size() > mark + seconds(2.0); }));
    {
        const std::vector<int16_t> v = readValues(output);
        EXPECT_GT(peak(v, mark + seconds(1.6), mark + seconds(2.0)), 10000) << "a looping track goes on";
    }

    // A fade to 0 over 0.3 s: loud when it starts, nearly gone at its end, then silence, and the
    // next frame's update removes the finished channel.
    mark = valueCount(output);
    audio->setMusicVolume(0.0f, 0.3);
    EXPECT_EQ(audio->currentMusic, nullptr);
    size_t quiet = 0;
    ASSERT_TRUE(waitForQuiet(output, mark, &quiet));
    {
        const std::vector<int16_t> v = readValues(output);
        EXPECT_GE(quiet, mark + seconds(0.25)) << "the fade takes its time";
        EXPECT_LE(quiet, mark + seconds(0.6) + lagValues);
        const int loud = peak(v, mark, mark + seconds(0.03));
        EXPECT_GT(loud, 10000);
        EXPECT_LT(peak(v, quiet - seconds(0.03), quiet), loud / 4);
    }
    EXPECT_EQ(audio->getChannelCount(), 1);
    audio->update();
    EXPECT_EQ(audio->getChannelCount(), 0);
    EXPECT_FALSE(theme->isPlaying());

    // A fade to 0 over no time ends the playback too, so playMusic starts the track again.
    mark = valueCount(output);
    audio->playMusic(theme.get());
    ASSERT_TRUE(waitForSound(output, mark));
    audio->setMusicVolume(0.0f, 0.0);
    audio->update();
    EXPECT_EQ(audio->getChannelCount(), 0);
    EXPECT_TRUE(staysSilent(output, valueCount(output) + lagValues, kQuietValues));

    // Plays again after the fade, and stopping silences it at once.
    mark = valueCount(output);
    audio->playMusic(theme.get());
    ASSERT_TRUE(waitForSound(output, mark));
    audio->stopMusic();
    EXPECT_EQ(audio->getChannelCount(), 0);
    mark = valueCount(output);
    EXPECT_TRUE(staysSilent(output, mark + lagValues, kQuietValues));

    // The display is lost while the track plays: the device pauses, the stream lets its data go
    // and remembers where it was; when the game runs again it plays on from there.
    audio->playMusic(theme.get());
    mark = valueCount(output);
    ASSERT_TRUE(waitForSound(output, mark));
    ASSERT_TRUE(waitFor(output, [mark](const std::vector<int16_t>& v) { return v.size() > mark + seconds(0.5); }));
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    theme->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    theme->onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(theme->source, nullptr);
    const float resumeAt = theme->resumePosition;
    EXPECT_GT(resumeAt, 0.0f);
    theme->onQELmodeChange(MODE_LOST, MODE_INACTIVE);
    theme->onQELmodeChange(MODE_INACTIVE, MODE_OK);
    audio->onQELmodeChange(MODE_INACTIVE, MODE_OK);
    EXPECT_TRUE(theme->isPlaying());
    EXPECT_EQ(theme->resumePosition, 0.0f);
    ASSERT_NE(theme->source, nullptr);
    mark = valueCount(output);
    ASSERT_TRUE(waitForSound(output, mark));
    audio->clearChannels();
}

TEST_F(DiskAudio, APausedDeviceWritesSilenceOrNothing) {
    startAudio();
    SoundStream theme(L"sfx/music/theme.ogg", SoundStream::LOOP);
    size_t mark = valueCount(output);
    audio->playMusic(&theme);
    ASSERT_TRUE(waitForSound(output, mark));

    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    mark = valueCount(output) + lagValues;
    // Waits for the file to grow by the quiet stretch; a device that writes nothing passes too.
    std::vector<int16_t> v;
    waitFor(output, [&](const std::vector<int16_t>& now) {
        v = now;
        return now.size() >= mark + kQuietValues;
    });
    EXPECT_TRUE(silent(v, mark, v.size()));
    EXPECT_TRUE(theme.isPlaying()) << "the music waits, it is not stopped";

    mark = valueCount(output);
    audio->onQELmodeChange(MODE_INACTIVE, MODE_OK);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    EXPECT_TRUE(waitForSound(output, mark));
    audio->stopMusic();
}

TEST_F(DiskAudio, AMutedConfigurationOpensNoDevice) {
    theEngine->userConfig->setBool(L"QelAudio", L"bNoAudio", true);
    audio = new QelAudio();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(audio->mixer, nullptr);
    Sound beep(L"sfx/beep.ogg", 0, 2);
    SoundStream theme(L"sfx/music/theme.ogg", SoundStream::LOOP);
    theEngine->resourceManager->addResource(L"beep", &beep);
    named<Sound>(L"beep")->play();
    audio->playMusic(&theme);
    EXPECT_EQ(beep.source, nullptr);
    EXPECT_FALSE(theme.isPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(qeltest::pathExists(output));
    delete audio;
    audio = nullptr;
    EXPECT_FALSE(qeltest::pathExists(output));
}

// The suites' own driver: SDL's thread runs the callback, and a sound ends with nobody mixing by hand.
TEST(DummyAudio, TheDeviceThreadRunsTheCallback) {
    qeltest::BareEngine engine;
    qeltest::TempDir dir;
    qeltest::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    theEngine->bEnableDelayedLoad = false;
    theEngine->fileManager->bForceDisk = true;
    theEngine->userConfig->setDouble(L"QelAudio", L"mixBufferDuration", 0.012);
    qeltest::writeFileBytes(dir.file("tick.ogg"), audiotest::monoTone(2205));
    auto audio = std::make_unique<QelAudio>();
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    {
        Sound tick(utf8ToWide(dir.file("tick.ogg")), 0, 1);
        tick.play();
        const int32_t id = audio->mixer->nextChannelId - 1;
        const auto deadline = Clock::now() + kMaxWait;
        bool playing = true;
        while (playing && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            SDL_LockAudio();
            playing = audio->mixer->isChannelPlaying(id);
            SDL_UnlockAudio();
        }
        EXPECT_FALSE(playing) << "the callback never mixed the sound to its end";
        audio->update();
        EXPECT_EQ(audio->getChannelCount(), 0);
    }
}

}  // namespace
