// The audio service over SDL's dummy driver: its keys and the device it asks for, the mixer made
// in exactly that format, muting, pausing with the engine modes, sounds mixed into the callback's
// buffer, the current music, the master volumes, and running muted when no device can be had.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "AudioTestSupport.h"
#include "FileManager.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "Qel.h"
#include "QelAudio.h"
#include "Sound.h"
#include "SoundStream.h"
#include "TestSupport.h"

namespace {

using qeltest::BareEngine;

std::string logOf(BareEngine& engine) {
    // The engine is shut down before its log file is read from the user folder, so the read comes
    // after the engine is done. Tests call this once, after deleting their audio service.
    engine.shutDown();
    return qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
}

// Runs the device callback once on a buffer of the device's size (the device is paused, so SDL's
// own thread does not mix meanwhile) and returns the 16-bit values it wrote.
std::vector<int16_t> runCallback(QelAudio* audio) {
    // One 16-bit value per two bytes of the device buffer, for example 8192 bytes gives 4096
    // values. The 0x5555 fill means any value the callback leaves untouched counts as non-zero.
    std::vector<int16_t> values(audio->mixer->spec.size / 2, 0x5555);
    // SDL_LockAudio keeps SDL's own callback from running while this thread calls the callback by
    // hand.
    SDL_LockAudio();
    // The audio object is passed where SDL would pass its userdata pointer.
    QelAudio::audioCallback(audio, reinterpret_cast<Uint8*>(values.data()), static_cast<int>(audio->mixer->spec.size));
    SDL_UnlockAudio();
    return values;
}

int countNonZero(const std::vector<int16_t>& values) {
    // Silence is all zeros, so this count tells a mixed sound from silence.
    int n = 0;
    for (int16_t v : values) n += v != 0;
    return n;
}

// An engine with loose fixture files, loaded at once.
class AudioFixture : public testing::Test {
protected:
    void SetUp() override {
        // With delayed loading off and disk reads forced, sounds load at once from the temporary
        // files written below.
        theEngine->bEnableDelayedLoad = false;
        theEngine->fileManager->bForceDisk = true;
        // The mono tone is 11025 frames long; the sound test relies on that length.
        qeltest::writeFileBytes(dir.file("beep.ogg"), audiotest::monoTone(11025));
        qeltest::writeFileBytes(dir.file("theme.ogg"), audiotest::stereoTone(30000, 22050, 3));
        qeltest::writeFileBytes(dir.file("other.ogg"), audiotest::stereoTone(30000, 22050, 4));
    }
    // Sounds and streams take wide paths, so the fixture's file path is converted here.
    UString path(const char* name) { return utf8ToWide(dir.file(name)); }

    BareEngine engine;
    // dir is declared after engine, so the temporary files are removed before the engine is
    // destroyed.
    qeltest::TempDir dir;
};

TEST(QelAudio, WritesItsKeysAndOpensTheDeviceInTheMixersFormat) {
    BareEngine engine;
    QelAudio* audio = new QelAudio();
    EXPECT_TRUE(audio->bDeviceOpen);
    EXPECT_FALSE(audio->bNoAudio);
    EXPECT_FALSE(audio->bPaused);
    // With no config set, the defaults are 22050 Hz and a 0.1 s mix buffer, which gives 2205
    // frames, rounded down to 2048.
    EXPECT_EQ(audio->frequency, 22050);
    EXPECT_DOUBLE_EQ(audio->mixBufferDuration, 0.1);
    ASSERT_NE(audio->mixer, nullptr);
    // The mixer is the active one for as long as the audio service exists; deleting the service
    // leaves none active.
    EXPECT_EQ(Mixer::getActive(), audio->mixer);
    const SDL_AudioSpec& spec = audio->mixer->spec;
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 2);
    EXPECT_EQ(spec.samples, 2048);
    // Each frame is two channels of two bytes, so 2048 frames make 8192 bytes.
    EXPECT_EQ(spec.size, 2048u * 4u);
    EXPECT_EQ(audio->mixer->bytesPerSample, 2);
    EXPECT_EQ(audio->getChannelCount(), 0);
    delete audio;
    EXPECT_EQ(Mixer::getActive(), nullptr);
    const std::string log = logOf(engine);
    const std::string cfg = qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.cfg");
    // The defaults are written back to the config under [QelAudio], which is why a first run
    // leaves all three keys in the file.
    for (const char* line : {"[QelAudio]\n", "bNoAudio=No\n", "frequency=22050\n", "mixBufferDuration=0.10000000\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
    for (const char* line : {"QelAudio(): Starting...\n", "QelAudio(): Desired audio spec:\n",
                             "dumpInfo(): \tformat: AUDIO_S16LSB\n", "QelAudio(): Obtained audio spec:\n",
                             "dumpInfo(): \tsamples 2048\n", "dumpInfo(): \tsize 8192\n",
                             "Mixer(): Allocating mix buffer: 4096 samples\n", "QelAudio(): Started.\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

TEST(QelAudio, AsksForSigned16BitStereoInWhole256FrameBlocks) {
    // masked is what bufferFrames returns; frames is what desiredSpec asks for; rate, when set, is
    // the frequency desiredSpec uses instead of the given one.
    struct Case { int32_t frequency; double duration; Uint16 masked; Uint16 frames; int32_t rate = 0; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {22050, 0.1, 2048, 2048},
        {44100, 1.0, 44032, 44032},    // 0xAC44 -> 0xAC00
        {48000, 0.05, 2304, 2304},     // 2400
        {44100, 2.0, 22528, 22528},    // 88200 wraps
        {22050, 0.01, 0, 256},         // 220 frames: no whole block, the minimum instead
        {22050, 0.0, 0, 256},
        {22050, -1.0, 0, 256},
        {22050, nan, 0, 256},
        {22050, 1e12, 0, 256},
        {0, 0.1, 0, 2048, 22050},      // no rate: the default rate is asked for, SDL never picks one
        {-8000, 0.1, 0, 2048, 22050},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QelAudio::bufferFrames(c.frequency, c.duration), c.masked) << c.frequency << " " << c.duration;
        const SDL_AudioSpec desired = QelAudio::desiredSpec(c.frequency, c.duration);
        EXPECT_EQ(desired.samples, c.frames) << c.frequency << " " << c.duration;
        // rate 0 in a case means the given frequency is kept.
        EXPECT_EQ(desired.freq, c.rate ? c.rate : c.frequency) << c.frequency;
        EXPECT_EQ(desired.format, AUDIO_S16LSB);
        EXPECT_EQ(desired.channels, 2);
    }
}

TEST(QelAudio, TheMixerGetsExactlyWhatWasAskedFor) {
    struct Case { int32_t frequency; double duration; int32_t rate; Uint16 frames; bool minimumLogged; };
    const Case cases[] = {
        {44100, 0.1, 44100, 4352, false},   // 4410
        {11025, 0.25, 11025, 2560, false},  // 2756
        {11025, 0.01, 11025, 256, true},    // 110
        {0, 0.1, 22050, 2048, false},       // no rate: the default one
    };
    for (const Case& c : cases) {
        BareEngine engine;
        // Each case writes its settings into the user config before the service is created, so the
        // constructor reads them from there.
        theEngine->userConfig->setInt(L"QelAudio", L"frequency", c.frequency);
        theEngine->userConfig->setDouble(L"QelAudio", L"mixBufferDuration", c.duration);
        QelAudio* audio = new QelAudio();
        ASSERT_NE(audio->mixer, nullptr) << c.frequency;
        const SDL_AudioSpec& spec = audio->mixer->spec;
        EXPECT_EQ(spec.freq, c.rate);
        EXPECT_EQ(audio->frequency, c.rate);
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << c.frequency;
        EXPECT_EQ(spec.channels, 2) << c.frequency;
        EXPECT_EQ(spec.samples, c.frames) << c.frequency;
        // The device buffer is four bytes per frame, and the mixer's buffer holds two values per
        // frame.
        EXPECT_EQ(spec.size, c.frames * 4u) << c.frequency;
        EXPECT_EQ(audio->mixer->mixBufferSize, 2 * c.frames) << c.frequency;
        delete audio;
        const std::string log = logOf(engine);
        // The minimum message appears only in the case that fell below 256 frames.
        EXPECT_EQ(log.find("gives no whole 256 frames; using 256 frames.") != std::string::npos, c.minimumLogged)
            << c.frequency;
        // The range message appears only for frequency 0, the one case here outside the range that
        // message names.
        EXPECT_EQ(log.find("frequency=\"0\" is outside 11025 to 48000; using 22050.") != std::string::npos,
                  c.frequency == 0)
            << c.frequency;
    }
}

TEST(QelAudio, MutedOpensNoDeviceAndDoesNothing) {
    BareEngine engine;
    theEngine->userConfig->setBool(L"QelAudio", L"bNoAudio", true);
    theEngine->userConfig->setInt(L"QelAudio", L"frequency", 44100);
    QelAudio* audio = new QelAudio();
    EXPECT_TRUE(audio->bNoAudio);
    EXPECT_FALSE(audio->bDeviceOpen);
    // With bNoAudio set, no mixer is made and the SDL audio subsystem is never initialised.
    EXPECT_EQ(audio->mixer, nullptr);
    EXPECT_EQ(Mixer::getActive(), nullptr);
    // The frequency is still taken from the config even though nothing is opened.
    EXPECT_EQ(audio->frequency, 44100);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Each of these calls must work with no mixer and no device; the test passes if none of them
    // fails and no channel appears.
    audio->update();
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);   // nothing to pause
    audio->setSoundMasterVolume(0.5f);
    audio->setMusicMasterVolume(0.5f);
    audio->clearChannels();
    audio->stopMusic();
    audio->setMusicVolume(0.0f, 1.0);
    EXPECT_EQ(audio->getChannelCount(), 0);
    delete audio;
    const std::string log = logOf(engine);
    const size_t starting = log.find("QelAudio(): Starting...\n");
    const size_t muted = log.find("QelAudio(): Sound has been muted.\n");
    const size_t started = log.find("QelAudio(): Started.\n");
    ASSERT_NE(starting, std::string::npos);
    ASSERT_NE(muted, std::string::npos);
    ASSERT_NE(started, std::string::npos);
    // The log order shows that muting happens between the start and end of construction, and the
    // device spec is never logged.
    EXPECT_LT(starting, muted);
    EXPECT_LT(muted, started);
    EXPECT_EQ(log.find("Desired audio spec:"), std::string::npos);
}

TEST(QelAudio, PausesAndResumesWithTheEngineModes) {
    BareEngine engine;
    QelAudio* audio = new QelAudio();
    // A freshly built service leaves the device playing.
    ASSERT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    struct Step { int32_t from, to; bool paused; };
    const Step steps[] = {
        {MODE_OK, MODE_INACTIVE, true},
        {MODE_INACTIVE, MODE_LOST, true},     // the sounds react to this one, the device does not
        {MODE_LOST, MODE_INACTIVE, true},
        {MODE_INACTIVE, MODE_OK, false},
        {MODE_OK, MODE_OK, false},
        {MODE_OK, MODE_INACTIVE, true},
        {MODE_INACTIVE, MODE_OK, false},
    };
    for (const Step& s : steps) {
        audio->onQELmodeChange(s.from, s.to);
        EXPECT_EQ(audio->bPaused, s.paused) << s.from << "->" << s.to;
        EXPECT_EQ(SDL_GetAudioStatus(), s.paused ? SDL_AUDIO_PAUSED : SDL_AUDIO_PLAYING) << s.from << "->" << s.to;
    }
    delete audio;
    // Deleting the service closes the device.
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);   // closed: a later engine may open it again
}

TEST_F(AudioFixture, APlayedSoundIsMixedIntoTheCallbacksBufferUntilItEnds) {
    QelAudio* audio = new QelAudio();
    // Pausing the device keeps SDL's own thread from mixing, so only runCallback drives the mixer
    // in this test.
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    // The callback writes zeros over the whole 0x5555 fill when no channel plays.
    EXPECT_EQ(countNonZero(runCallback(audio)), 0);   // nothing plays: silence, not the old bytes
    {
        // The Sound lives in this block, so it is destroyed before the audio service is deleted
        // below.
        Sound beep(path("beep.ogg"), 0, 2);
        beep.play();
        EXPECT_EQ(audio->getChannelCount(), 1);
        const std::vector<int16_t> first = runCallback(audio);
        // The tone fills most of the first buffer, so more than half of its values are non-zero.
        EXPECT_GT(countNonZero(first), int(first.size()) / 2);
        // 11025 frames at 2048 a call: finished within six calls, then destroyed by update.
        for (int i = 0; i < 6; ++i) runCallback(audio);
        EXPECT_EQ(countNonZero(runCallback(audio)), 0);
        EXPECT_EQ(audio->getChannelCount(), 1);   // marked on the audio thread, not yet destroyed
        audio->update();
        EXPECT_EQ(audio->getChannelCount(), 0);

        // The sound master volume scales every effect; 0 silences them.
        audio->setSoundMasterVolume(0.0f);
        EXPECT_EQ(audio->mixer->soundVolume, 0.0f);
        beep.play();
        EXPECT_EQ(countNonZero(runCallback(audio)), 0);
        audio->setSoundMasterVolume(1.0f);
        // The volume is put back and the channel cleared before the Sound goes out of scope.
        audio->clearChannels();
        EXPECT_EQ(audio->getChannelCount(), 0);
    }
    delete audio;
}

TEST_F(AudioFixture, KeepsTheCurrentMusic) {
    QelAudio* audio = new QelAudio();
    audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    {
        // theme loops; other, with flags 0, plays once.
        SoundStream theme(path("theme.ogg"), SoundStream::LOOP);
        SoundStream other(path("other.ogg"), 0);

        audio->playMusic(&theme);
        EXPECT_EQ(audio->currentMusic, &theme);
        EXPECT_TRUE(theme.isPlaying());
        // The channel id identifies this playback; an unchanged id below shows the track was not
        // restarted.
        const int32_t first = theme.channelId;
        EXPECT_GT(countNonZero(runCallback(audio)), 0);

        audio->playMusic(&theme);   // already current: not restarted
        EXPECT_EQ(theme.channelId, first);
        EXPECT_EQ(audio->getChannelCount(), 1);

        audio->setMusicMasterVolume(0.5f);
        EXPECT_EQ(audio->mixer->musicVolume, 0.5f);

        // At 22050 Hz, 0.01 s is about 220 frames, shorter than one 2048-frame callback. The track
        // is forgotten at once, and its channel ends during the callbacks.
        audio->setMusicVolume(0.0f, 0.01);   // faded out within one callback, and forgotten
        EXPECT_EQ(audio->currentMusic, nullptr);
        EXPECT_TRUE(theme.silenced);
        // The first callback runs the fade and the second is silent. update then removes the
        // finished channel.
        runCallback(audio);
        EXPECT_EQ(countNonZero(runCallback(audio)), 0);
        audio->update();
        EXPECT_FALSE(theme.isPlaying());

        audio->playMusic(&theme);   // forgotten, so it starts again
        EXPECT_EQ(audio->currentMusic, &theme);
        EXPECT_TRUE(theme.isPlaying());
        // A forgotten track that is played again gets a new channel.
        EXPECT_NE(theme.channelId, first);

        // Playing a different track stops the current one, so only one music channel exists.
        audio->playMusic(&other);   // the old track stops
        EXPECT_FALSE(theme.isPlaying());
        EXPECT_TRUE(other.isPlaying());
        EXPECT_EQ(audio->getChannelCount(), 1);

        // Only a target volume of 0 forgets the track.
        audio->setMusicVolume(0.5f, 0.0);   // a volume above 0 keeps the track
        EXPECT_EQ(audio->currentMusic, &other);

        audio->playMusic(nullptr);
        EXPECT_FALSE(other.isPlaying());
        EXPECT_EQ(audio->currentMusic, nullptr);

        audio->playMusic(&theme);
        audio->stopMusic();
        EXPECT_FALSE(theme.isPlaying());
        EXPECT_EQ(audio->currentMusic, nullptr);

        audio->playMusic(&theme);
        audio->clearChannels();
        // clearChannels also forgets the current music.
        EXPECT_EQ(audio->currentMusic, nullptr);
        EXPECT_EQ(audio->getChannelCount(), 0);
    }
    delete audio;
}

// No device to be had (no such driver, or the one device taken already): the game goes on muted,
// says why, touches nobody else's device and leaves bNoAudio=No, so the next start tries again.
TEST(QelAudio, WithoutADeviceRunsMutedAndTriesAgainNextTime) {
    // driver, when set, is put in SDL_AUDIODRIVER; deviceTaken makes the test open the one device
    // itself before the service tries.
    struct Case { const char* what; const char* driver; bool deviceTaken; const char* reason; };
    const Case cases[] = {
        {"no such driver", "no-such-driver", false,
         "QelAudio(): Sound is muted for this run: SDL_InitSubSystem(SDL_INIT_AUDIO) failed: "
         "Audio target 'no-such-driver' not available\n"},
        {"device taken", nullptr, true,
         "QelAudio(): Sound is muted for this run: SDL_OpenAudio failed: Audio device is already opened\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BareEngine engine;
        qeltest::TempDir dir;
        theEngine->bEnableDelayedLoad = false;
        theEngine->fileManager->bForceDisk = true;
        qeltest::writeFileBytes(dir.file("beep.ogg"), audiotest::monoTone(11025));
        {
            // ScopedEnv restores SDL_AUDIODRIVER when this block ends, so the second service below
            // sees the usual driver.
            qeltest::ScopedEnv driver{"SDL_AUDIODRIVER"};
            if (c.driver) setenv("SDL_AUDIODRIVER", c.driver, 1);
            if (c.deviceTaken) {
                // The test opens SDL's single legacy audio device itself, so the service's own
                // SDL_OpenAudio gets "already opened".
                ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
                SDL_AudioSpec other = QelAudio::desiredSpec(22050, 0.1);
                ASSERT_EQ(SDL_OpenAudio(&other, nullptr), 0);
                SDL_PauseAudio(0);
            }
            // The status is recorded before construction so the check after deletion can show the
            // service left it alone.
            const SDL_AudioStatus before = SDL_GetAudioStatus();
            QelAudio* audio = new QelAudio();
            EXPECT_TRUE(audio->bNoAudio);
            EXPECT_FALSE(audio->bDeviceOpen);
            EXPECT_EQ(audio->mixer, nullptr);
            EXPECT_EQ(Mixer::getActive(), nullptr);
            {
                Sound beep(utf8ToWide(dir.file("beep.ogg")), 0, 2);
                beep.play();
                // While muted, play loads nothing, so the sound has no source.
                EXPECT_EQ(beep.source, nullptr);   // nothing is loaded while muted
            }
            audio->update();
            audio->onQELmodeChange(MODE_OK, MODE_INACTIVE);
            audio->setSoundMasterVolume(0.5f);
            audio->clearChannels();
            EXPECT_EQ(audio->getChannelCount(), 0);
            delete audio;
            // The other device plays on, opened and held as before.
            EXPECT_EQ(SDL_GetAudioStatus(), before);
            // Audio stays initialised afterwards only in the case where the test initialised it,
            // and the test then closes its own device and quits the subsystem.
            EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, c.deviceTaken);
            if (c.deviceTaken) {
                SDL_CloseAudio();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
                EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
            }
        }
        // With a device to be had, the same settings bring the sound back.
        QelAudio* again = new QelAudio();
        EXPECT_FALSE(again->bNoAudio);
        EXPECT_TRUE(again->bDeviceOpen);
        EXPECT_NE(again->mixer, nullptr);
        delete again;

        const std::string log = logOf(engine);
        const size_t reason = log.find(c.reason);
        ASSERT_NE(reason, std::string::npos) << log;
        const size_t started = log.find("QelAudio(): Started.\n", reason);
        // The muted service logs Started without ever logging an obtained spec, so its Started
        // comes before the second service's "Obtained audio spec".
        EXPECT_LT(started, log.find("Obtained audio spec", reason)) << "muted, then started without a device";
        const std::string cfg = qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.cfg");
        // Muting for one run does not write bNoAudio=Yes, so a later start tries the device again.
        EXPECT_NE(cfg.find("bNoAudio=No\n"), std::string::npos) << cfg;
        EXPECT_EQ(cfg.find("bNoAudio=Yes"), std::string::npos) << cfg;
    }
}

}  // namespace
