// The application object's formatters and small geometry and random helpers.
#include <cmath>
#include <cstdlib>
#include <string>

#include "Global.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Mixer.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelInput.h"
#include "ScopedEnv.h"
#include "TestSupport.h"
#include "MenuTestSupport.h"

namespace {

// With the fixture's default language, numbers are grouped in threes with commas. Grouping starts
// at four digits: 999 stays bare, 1000 gets one comma, and the int32 maximum gets three.
TEST(GlobalFormatters, IntegersTimesAndPercentsInEnglish) {
    menutest::MenuFixture f(false);
    struct IntCase { int32_t value; const wchar_t* text; };
    for (const IntCase& c : {IntCase{0, L"0"}, {999, L"999"}, {1000, L"1,000"}, {100000, L"100,000"},
                             {1000000, L"1,000,000"}, {1234567, L"1,234,567"}, {2147483647, L"2,147,483,647"}})
        EXPECT_EQ(Global::formatInteger(c.value), c.text) << c.value;
    struct TimeCase { double seconds; const wchar_t* text; };
    // Fractions of a second are dropped, not rounded: 59.9 gives 00:59. Minutes are never folded
    // into hours, so 3600 gives 60:00 and 6000 widens to three digits as 100:00.
    for (const TimeCase& c : {TimeCase{59.9, L"00:59"}, {60.0, L"01:00"}, {3600.0, L"60:00"}, {6000.0, L"100:00"}})
        EXPECT_EQ(Global::formatTime(c.seconds), c.text) << c.seconds;
    struct PercentCase { int32_t tenths; const wchar_t* text; };
    // The argument counts tenths of a percent: 5 is 0.5%, keeping the leading zero, and 1234 is
    // 123.4%.
    for (const PercentCase& c : {PercentCase{5, L"0.5%"}, {1000, L"100.0%"}, {1234, L"123.4%"}})
        EXPECT_EQ(Global::formatPercent(c.tenths), c.text) << c.tenths;
}

// Every written language groups with its own separator: a point, or a plain blank in French,
// Polish and Russian; tenths of a percent take its decimal comma.
TEST(GlobalFormatters, IntegersAndPercentsInEachLanguage) {
    menutest::MenuFixture f(false);
    struct Case { int32_t language; const wchar_t* million; const wchar_t* thousand; const wchar_t* percent; };
    const Case cases[] = {
        {1, L"1 234 567", L"1 000", L"12,5%"}, {2, L"1.234.567", L"1.000", L"12,5%"}, {3, L"1.234.567", L"1.000", L"12,5%"},
        {4, L"1.234.567", L"1.000", L"12,5%"}, {8, L"1.234.567", L"1.000", L"12,5%"}, {9, L"1.234.567", L"1.000", L"12,5%"},
        {5, L"1 234 567", L"1 000", L"12,5%"},
        {10, L"1 234 567", L"1 000", L"12,5%"},
        {7, L"1.234.567", L"1.000", L"12,5%"},
        {6, L"1,234,567", L"1,000", L"12.5%"},   // Hebrew keeps the English separators
    };
    // Each language is switched in place on the running engine, and the formatters follow it on
    // the very next call.
    for (const Case& c : cases) {
        theEngine->language->setLanguage(c.language);
        EXPECT_EQ(Global::formatInteger(1234567), c.million) << "language " << c.language;
        EXPECT_EQ(Global::formatInteger(1000), c.thousand) << "language " << c.language;
        // Below four digits no language inserts a separator.
        EXPECT_EQ(Global::formatInteger(999), L"999") << "language " << c.language;
        EXPECT_EQ(Global::formatPercent(125), c.percent) << "language " << c.language;
    }
    // Language 0 is set back so that later tests in the same process format with the English
    // separators again.
    theEngine->language->setLanguage(0);
}

// The settings' stick dead zone (0 to 24) reaches the input as up to half the stick's travel.
TEST(GlobalSettings, TheDeadZoneSettingReachesTheSticks) {
    menutest::MenuFixture f(false);
    struct Case { int32_t setting; double deadZone; };
    // The dead zone is the setting divided by 48: 5 gives about 0.104, 12 gives 0.25 and 24 gives
    // 0.5. The 5 case is computed in float, so the double comparison expects a value that went
    // through float rounding.
    for (const Case& c : {Case{0, 0.0}, Case{5, 5.0f / 48.0f}, Case{12, 0.25}, Case{24, 0.5}}) {
        theApplication->configuration.joystickDeadZone = c.setting;
        theApplication->applySettings(-1, -1);
        EXPECT_DOUBLE_EQ(theEngine->input->joystickDeadZone, c.deadZone) << c.setting;
    }
    // Leaves the setting at 5 rather than at the 24 of the last case.
    theApplication->configuration.joystickDeadZone = 5;
}

// Maximum FPS paces the frames at once: 100 gives 0.01 s a frame. Only the player's setting does:
// nothing in the environment overrides it, and the log says each new pace once.
TEST(GlobalSettings, TheMaximumFrameRatePacesTheFrames) {
    menutest::MenuFixture f(false);
    // The variable asks for 40 frames a second. No case expects 0.025 s, so each case only passes
    // if the variable is ignored.
    qeltest::ScopedEnv asked("QEL_MAX_FPS", "40");
    struct Case { int32_t maxFps; double interval; };
    // 125 is applied twice in a row. The log check below then proves that repeating the same pace
    // writes no second line.
    for (const Case& c : {Case{100, 0.01}, Case{25, 0.04}, Case{60, 1.0 / 60.0}, Case{125, 0.008}, Case{125, 0.008}}) {
        theApplication->configuration.maxFps = c.maxFps;
        theApplication->applySettings(-1, -1);
        EXPECT_DOUBLE_EQ(theEngine->frameTimer.tickInterval, c.interval) << c.maxFps;
    }
    // The logger's stream is flushed first so that the file on disk holds every line written so
    // far.
    theEngine->logger->stream->flush();
    const std::string log = qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    for (const char* rate : {"25", "60", "125"}) {
        const std::string line = std::string("Frames paced at ") + rate + " a second.";
        const size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << line;
        // A search starting one byte past the first match finds any second copy of the line.
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << line << " twice";
    }
    theApplication->configuration.maxFps = 100;
}

// Sound quality sets the mixing rate. The open device keeps its rate; the engine's shut-down writes
// the new one into its configuration file and the next start asks the device for it.
TEST(GlobalSettings, SoundQualityChoosesTheMixingRateOfTheNextStart) {
    struct Case { int32_t quality; int32_t rate; };
    for (const Case& c : {Case{0, 11025}, Case{2, 44100}, Case{1, 22050}}) {
        const std::string rate = std::to_string(c.rate);
        // Each case gets its own home folder, so the configuration file read below was written by
        // this case alone.
        qeltest::TempHome home;
        // The new engine is reached only through theEngine and is freed by delete theEngine.
        new Qel(QelBare{});
        theEngine->audio = new QelAudio();
        ASSERT_NE(theEngine->audio->mixer, nullptr) << c.quality;
        {
            menutest::TestApplication app;
            app.configuration.soundQuality = c.quality;
            app.applySettings(-1, -1);
        }
        // The requested rate is stored on the audio object, while the mixer's open device spec
        // stays at the default.
        EXPECT_EQ(theEngine->audio->frequency, c.rate) << c.quality;
        EXPECT_EQ(theEngine->audio->mixer->spec.freq, QelAudio::kDefaultFrequency) << "the open device keeps its rate";
        delete theEngine;   // the player quits
        const std::string cfg = qeltest::readFileBytes(home.userFolder() + "KR7Vindledemo.cfg");
        // The newlines on both sides keep a longer number or a longer key from matching.
        EXPECT_NE(cfg.find("\nfrequency=" + rate + "\n"), std::string::npos) << "quality " << c.quality << ":\n" << cfg;

        new Qel(QelBare{});   // the next start
        theEngine->audio = new QelAudio();
        ASSERT_NE(theEngine->audio->mixer, nullptr) << c.quality;
        EXPECT_EQ(theEngine->audio->mixer->spec.freq, c.rate) << "the next start, quality " << c.quality;
        const std::string log = qeltest::engineLog();
        // rfind picks the last "Desired audio spec" block, which belongs to this start. The first
        // start of the same case logged one earlier.
        const size_t desired = log.rfind("QelAudio(): Desired audio spec:\n");
        ASSERT_NE(desired, std::string::npos);
        const size_t freq = log.find("dumpInfo(): \tfreq: ", desired);
        ASSERT_NE(freq, std::string::npos);
        // The substring runs to the end of the line, so 11025 cannot match a longer number that
        // merely begins with it.
        EXPECT_EQ(log.substr(freq, log.find('\n', freq) - freq), "dumpInfo(): \tfreq: " + rate)
            << "the rate asked of the device, quality " << c.quality;
        delete theEngine;
    }
    // Qualities outside 0 to 2 are clamped: -1 gives the lowest rate and 3 the highest.
    EXPECT_EQ(Global::mixingRate(-1), 11025);
    EXPECT_EQ(Global::mixingRate(3), 44100);
}

TEST(GlobalGeometry, AnglesGlobeAndRectangleEdges) {
    // The result is the second angle minus the first, taken the short way round. 6.2 − 0.1 = 6.1,
    // and subtracting 2π gives −0.183; swapping the arguments flips the sign.
    EXPECT_NEAR(Global::angleDifference(0.1f, 6.2f), -0.183f, 1e-3);
    EXPECT_NEAR(Global::angleDifference(6.2f, 0.1f), 0.183f, 1e-3);
    EXPECT_EQ(Global::angleDifference(1.0f, 1.0f), 0.0f);
    const float rect[4] = {-100.0f, 50.0f, 100.0f, -50.0f};
    struct Case { float angle; float x, y; };
    const float pi = 3.14159265f;
    // A ray from the rectangle's centre at each angle leaves it on one side. Angle 0 meets x 100,
    // π/2 meets y 50, π meets x −100, and −π/2 meets y −50.
    for (const Case& c : {Case{0.0f, 100.0f, 0.0f}, {pi / 2, 0.0f, 50.0f}, {pi, -100.0f, 0.0f}, {-pi / 2, 0.0f, -50.0f}}) {
        const Vector p = Global::rectEdgeAtAngle(rect, Vector(), c.angle);
        EXPECT_NEAR(p.x, c.x, 1e-3) << c.angle;
        EXPECT_NEAR(p.y, c.y, 1e-3) << c.angle;
    }
    const Vector ahead = Global::sphereDirection(0.0f, 0.0f);
    EXPECT_NEAR(ahead.z, -1.0f, 1e-6);
    // Both outputs start at 1, so the check shows that the call overwrites them.
    float lon = 1.0f, lat = 1.0f;
    Global::vectorToLatLong(Vector(0.0f, 0.0f, -1.0f), lon, lat);
    EXPECT_NEAR(lon, 0.0f, 1e-6);
    EXPECT_NEAR(lat, 0.0f, 1e-6);
    // Round trip through sphereDirection for longitudes within (−π, π] at a latitude of 0.4.
    for (float l : {-2.5f, -0.3f, 0.0f, 1.2f, 3.0f}) {
        Global::vectorToLatLong(Global::sphereDirection(l, 0.4f), lon, lat);
        EXPECT_NEAR(lon, l, 1e-4) << l;
        EXPECT_NEAR(lat, 0.4f, 1e-4) << l;
    }
    EXPECT_EQ(Global::countBits(0), 0);
    EXPECT_EQ(Global::countBits(0xff), 8);
    // −1 has all 32 bits set in two's complement.
    EXPECT_EQ(Global::countBits(-1), 32);
}

TEST(GlobalRandom, ColoursHaveOneOrTwoFullChannelsAndCircleRadiusHolds) {
    // A fixed seed makes the 200 draws repeatable.
    randomSeed = 12345;
    for (int i = 0; i < 200; ++i) {
        const UColor c = Global::randomColour();
        EXPECT_EQ(c >> 24, 0xffu);
        int full = 0;
        // Each channel is either 255 or one of 0, 32, 64, 96 or 128.
        for (int channel = 0; channel < 3; ++channel) {
            const uint32_t v = (c >> (8 * channel)) & 0xff;
            if (v == 255) ++full;
            else EXPECT_TRUE(v % 32 == 0 && v <= 128) << std::hex << c;
        }
        EXPECT_GE(full, 1);
        EXPECT_LE(full, 2);
        const Vector p = Global::randomPointOnCircle(10.0f, 20.0f, 3.0f, 5.0f);
        // Every point lies exactly 5 from the centre (10, 20) and keeps z at 3.
        EXPECT_NEAR(std::hypot(p.x - 10.0f, p.y - 20.0f), 5.0f, 1e-4);
        EXPECT_EQ(p.z, 3.0f);
    }
}

}  // namespace
