// The planet table, the music streams, the tips and which calls roll the engine's generator.
#include "PlanetData.h"
#include "Qel.h"
#include "TestSupport.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace planetdatatest {

TEST(PlanetData, PlanetTable) {
    struct Row {
        int32_t planet;
        bool hyperspace;
        int32_t music;
        int32_t starfield;
    };
    // Each row gives a planet with its hyperspace flag, music enum and starfield style, for
    // planets 0 to 11.
    const Row rows[] = {{0, true, 1, 0},  {1, false, 2, 0}, {2, true, 3, 0},  {3, true, 7, 0},
                        {4, true, 1, 0},  {5, false, 2, 0}, {6, true, 4, 2},  {7, true, 7, 1},
                        {8, true, 1, 0},  {9, true, 2, 3},  {10, true, 3, 0}, {11, false, 8, 0}};
    PlanetData data;
    for (const Row& r : rows) {
        EXPECT_EQ(data.enterHyperspace(r.planet), r.hyperspace) << r.planet;
        EXPECT_EQ(data.getPlanetMusic(r.planet), r.music) << r.planet;
        EXPECT_EQ(data.getStarfieldStyle(r.planet), r.starfield) << r.planet;
    }
    // The starfield style answers 0 for planet 12, while the other lookups already fail there and
    // the style fails only at 13.
    EXPECT_EQ(data.getStarfieldStyle(12), 0);
    EXPECT_EQ(data.getWavesPerPlanet(), 10);
    const wchar_t* const streams[] = {L"",         L"musicGame1",     L"musicGame2", L"musicGame3", L"musicGameRetro",
                                      L"musicBossFight", L"musicEggCannon", L"musicWin",   L"musicTheme"};
    // Music enum 0 maps to an empty stream name, and 1 to 8 to the named streams.
    for (int32_t m = 0; m <= 8; ++m) EXPECT_EQ(UString(data.musicEnum2Name(m)), streams[m]) << m;
}

TEST(PlanetData, ValuesOutsideTheTablesAreFatal) {
    qeltest::BareEngine engine;
    // The threadsafe style runs each fatal check in a re-executed child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    PlanetData data;
    EXPECT_QEL_FATAL(data.enterHyperspace(12), "planet<12");
    EXPECT_QEL_FATAL(data.getPlanetMusic(12), "Should not be here");
    EXPECT_QEL_FATAL(data.getStarfieldStyle(13), "Should not be here");
    EXPECT_QEL_FATAL(data.musicEnum2Name(9), "Should not be here.");
}

TEST(PlanetData, TipsAndWhichOfThemRollTheGenerator) {
    qeltest::BareEngine engine;
    PlanetData data;
    struct Case {
        int32_t planet, wave;
        const wchar_t* first;   // one of the possible tips (prefix)
        bool rolls;
    };
    const Case cases[] = {
        {7, 8, L"", false},           {7, 9, L"TIPAPPLECORE", false}, {0, 9, L"", false},
        {7, 0, L"TIPSUPERNOVA", true}, {7, 7, L"TIPSUPERNOVA", true}, {1, 9, L"TIPCRAB", true},
        {4, 9, L"TIPCRAB", true},      {8, 9, L"TIPCRAB", true},      {9, 9, L"TIPCHEF", true},
        {9, 8, L"", false},
    };
    for (const Case& c : cases) {
        // The seed is reset before each case, so a changed seed afterwards means the call drew
        // from the generator.
        randomSeed = 12345;
        const UString tip = data.getWaveTipId(c.planet, c.wave);
        // An empty prefix matches any tip, so the cases with an empty one also require the tip
        // itself to be empty.
        EXPECT_EQ(tip.compare(0, wcslen(c.first), c.first), 0) << c.planet << "/" << c.wave << " gave " << wideToUtf8(tip);
        if (!*c.first) {
            EXPECT_TRUE(tip.empty()) << c.planet << "/" << c.wave;
        }
        EXPECT_EQ(randomSeed != 12345u, c.rolls) << c.planet << "/" << c.wave;
    }
    // Out-of-range indices such as 10 and -1 give an empty tip rather than a fatal error.
    EXPECT_EQ(UString(data.getTipId(8, true)), L"");
    EXPECT_EQ(UString(data.getTipId(8, false)), L"TIPPAUSE");
    EXPECT_EQ(UString(data.getTipId(3, true)), L"CONTROLMETHODCHANGE");
    EXPECT_EQ(UString(data.getTipId(10, false)), L"");
    EXPECT_EQ(UString(data.getTipId(-1, false)), L"");
}

}  // namespace planetdatatest
