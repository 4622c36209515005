// The engine object's configuration: defaults written back, release mode and debug level, the
// shutdown lines, the random generator, and the refusal to run without a window.
#include <cstdlib>

#include "MemoryIniFile.h"
#include "Qel.h"
#include "ScopedEnv.h"
#include "TestSupport.h"

using qeltest::readFileBytes;

namespace {

std::string configPath(const qeltest::TempHome& home) { return home.userFolder() + "KR7Vindledemo.cfg"; }

TEST(Qel, FreshUserFolderGetsEveryEngineKeyWithItsDefault) {
    qeltest::TempHome home;
    delete new Qel(QelBare{});
    const std::string cfg = readFileBytes(configPath(home));
    ASSERT_FALSE(cfg.empty());
    EXPECT_EQ(cfg.substr(0, 3), "\xEF\xBB\xBF");
    for (const char* line : {"[Qel]\n", "warning=Do NOT modify this file unless you are explicitly instructed to do so!\n",
                             "debugLevel=0\n", "debugCode=1\n", "maxFrameDuration=0.50000000\n", "defaultLanguage=-2\n",
                             "bTickWhilePaused=No\n", "bEnableDelayedLoad=Yes\n"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
}

TEST(Qel, DebugCodeSwitchesReleaseModeOff) {
    struct Case {
        const char* code;
        bool releaseMode;
        int32_t debugLevel;
    };
    const Case cases[] = {{"60413", false, 7}, {"60412", true, 0}, {"1", true, 0}, {"junk", true, 0}};
    for (const Case& c : cases) {
        qeltest::TempHome home;
        delete new Qel(QelBare{});   // creates the user folder
        qeltest::writeFileBytes(configPath(home), std::string("[Qel]\ndebugLevel=7\ndebugCode=") + c.code +
                                                      "\nmaxFrameDuration=0.25\nbTickWhilePaused=Yes\n");
        Qel* engine = new Qel(QelBare{});
        EXPECT_EQ(engine->bReleaseMode, c.releaseMode) << c.code;
        EXPECT_EQ(engine->debugLevel, c.debugLevel) << c.code;
        EXPECT_DOUBLE_EQ(engine->maxFrameDuration, 0.25);
        EXPECT_TRUE(engine->bTickWhilePaused);
        delete engine;
        // The file keeps its own debug level whatever the mode made of it.
        EXPECT_NE(readFileBytes(configPath(home)).find("debugLevel=7\n"), std::string::npos) << c.code;
    }
}

TEST(Qel, SavesTheLanguageChoiceForTheNextRun) {
    qeltest::TempHome home;
    Qel* engine = new Qel(QelBare{});
    engine->defaultLanguage = -1;
    delete engine;
    engine = new Qel(QelBare{});
    EXPECT_EQ(engine->defaultLanguage, -1);
    delete engine;
}

TEST(Qel, ShutdownLogsFramesOnlyWhenThereWereAny) {
    struct Case {
        int32_t frames;
        double work;
        const char* expected;
    };
    const Case cases[] = {{0, 0.0, nullptr}, {4, 0.010, "~Qel(): Rendered 4 frames, avg=2.5ms.\n"}};
    for (const Case& c : cases) {
        qeltest::TempHome home;
        Qel* engine = new Qel(QelBare{});
        engine->frameCount = c.frames;
        engine->totalWorkTime = c.work;
        delete engine;
        const std::string log = readFileBytes(home.userFolder() + "KR7Vindledemo.log");
        if (c.expected) EXPECT_NE(log.find(c.expected), std::string::npos);
        else EXPECT_EQ(log.find("Rendered"), std::string::npos);
        const size_t shutdown = log.find("~Qel(): Initiating shutdown...");
        const size_t done = log.find("~Qel(): Done. Clean exit.");
        ASSERT_NE(shutdown, std::string::npos);
        EXPECT_LT(log.find("~Qel(): 14..."), done);
        EXPECT_EQ(theEngine, nullptr);
    }
}

TEST(Qel, RandomGeneratorIsTheSharedLinearCongruence) {
    qeltest::BareEngine engine;
    randomSeed = 1;
    EXPECT_EQ(nextRandom(), (1u * 214013u + 2531011u) >> 16);
    EXPECT_EQ(randomSeed, 1u * 214013u + 2531011u);
}

TEST(Qel, SeedsTheGeneratorFromTheClock) {
    qeltest::TempHome home;
    randomSeed = 0;
    delete new Qel(QelBare{});
    EXPECT_NE(randomSeed, 0u);
}

// Without a display SDL falls back to a driver that draws into memory; a game that went on would
// run with no window to see or close. Asked for by name (as the unit tests do) that driver is fine.
TEST(QelDeath, NoDisplayEndsWithAnErrorUnlessAWindowlessDriverWasAskedFor) {
    GTEST_FLAG_SET(death_test_style, "fast");
    qeltest::ScopedEnv driver("SDL_VIDEODRIVER"), display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    {
        qeltest::TempHome home;
        unsetenv("SDL_VIDEODRIVER");
        const char* const refusal = "No display could be opened (SDL fell back to its 'offscreen' video driver";
        EXPECT_QEL_FATAL(new Qel(), refusal);
        const std::string crash = readFileBytes(home.userFolder() + "crash.KR7Vindledemo.log");
        EXPECT_NE(crash.find("Video driver: offscreen\n"), std::string::npos);
        EXPECT_NE(crash.find(refusal), std::string::npos);
    }
    {
        // The dummy driver has no OpenGL, so the start ends at the window; it must get that far.
        qeltest::TempHome home;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        EXPECT_QEL_FATAL({ new Qel(); std::_Exit(255); }, "");
        const std::string log = readFileBytes(home.userFolder() + "KR7Vindledemo.log");
        EXPECT_NE(log.find("Video driver: dummy\n"), std::string::npos);
        EXPECT_NE(log.find("QelGraphics(): Starting...\n"), std::string::npos);
        EXPECT_EQ(log.find("No display could be opened"), std::string::npos);
    }
}

}  // namespace
