// The career statistics screen: the score past a billion, the flight time past 99 hours, ratios
// with nothing counted, a fresh profile, the language's separators, right to left, and values read
// once when the screen is built.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "ContextStatistics.h"
#include "Language.h"
#include "ScreensTestSupport.h"
#include "TextLabel.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace careerstatisticstest {

namespace {

constexpr int32_t kGerman = 2;
constexpr int32_t kHebrew = 6;

class CareerStatisticsTest : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    ~CareerStatisticsTest() override { theEngine->language->setLanguage(0); }
    Stats& career() { return app.profileManager.getCurrentProfile().careerStats; }
    // The screen's labels in the order it made them: the title, then caption and value per row.
    static std::vector<TextLabel*> labels(ContextStatistics* screen) {
        std::vector<TextLabel*> out;
        for (BasicLink* l = screen->firstChild; l; l = l->next)
            if (TextLabel* t = dynamic_cast<TextLabel*>(static_cast<QelBase*>(l))) out.push_back(t);
        return out;
    }
    static std::vector<std::wstring> values(ContextStatistics* screen) {
        std::vector<std::wstring> out;
        const std::vector<TextLabel*> all = labels(screen);
        for (size_t i = 2; i < all.size(); i += 2) out.push_back(all[i]->text);
        return out;
    }
};

}  // namespace

TEST_F(CareerStatisticsTest, ScoresTimesAndRatiosAsThePlayerReadsThem) {
    struct Case {
        int32_t language;
        int32_t low, billions;
        const wchar_t* score;
    };
    const Case scores[] = {
        {0, 0, 0, L"0"},
        {0, 999, 0, L"999"},
        {0, 999999999, 0, L"999,999,999"},
        {0, 5, 2, L"2,000,000,005"},   // the lower nine digits keep their zeros and separators
        {0, 123456789, 1, L"1,123,456,789"},
        {0, 0, 1234, L"1,234,000,000,000"},
        {kGerman, 1234567, 0, L"1.234.567"},
        {kGerman, 5, 2, L"2.000.000.005"},
    };
    for (const Case& c : scores) {
        theEngine->language->setLanguage(c.language);
        EXPECT_EQ(ContextStatistics::formatCareerScore(c.low, c.billions), c.score) << c.low << " " << c.billions;
    }
    theEngine->language->setLanguage(0);

    const struct {
        double seconds;
        const wchar_t* text;
    } times[] = {
        {0.0, L"00:00:00"},          {59.99, L"00:00:59"},       {3661.0, L"01:01:01"},
        {360000.0, L"100:00:00"},    {359999.0, L"99:59:59"},
        // What a damaged profile may hold shows as a time, never as a failure.
        {-5.0, L"00:00:00"},         {1e300, L"596523:14:07"},   {std::nan(""), L"00:00:00"},
    };
    for (const auto& t : times) EXPECT_EQ(ContextStatistics::formatPlayTime(t.seconds), t.text) << t.seconds;

    const struct {
        int32_t numerator, denominator;
        const wchar_t* text;
    } ratios[] = {
        {0, 0, L"0.00%"}, {7, 0, L"0.00%"}, {5, -3, L"0.00%"}, {7, 8, L"87.50%"}, {1, 3, L"33.33%"}, {3, 3, L"100.00%"},
    };
    for (const auto& r : ratios)
        EXPECT_EQ(ContextStatistics::formatRatio(r.numerator, r.denominator), r.text) << r.numerator << "/" << r.denominator;
}

TEST_F(CareerStatisticsTest, TwelveRowsFromTheProfileReadOnceWhenBuilt) {
    // A fresh profile: counters 0, no flight time, every ratio 0.
    ContextStatistics* fresh = new ContextStatistics();
    stack->push(fresh);
    step();
    const std::vector<std::wstring> zero = {L"0", L"00:00:00", L"0", L"0", L"0", L"0", L"0",
                                            L"0.00%", L"0.00%", L"0.00%", L"0.00%", L"0.00%"};
    EXPECT_EQ(values(fresh), zero);
    fresh->bDone = 1;
    step();

    Stats& s = career();
    s.score.set(5);
    s.scoreBillions.set(3);
    s.playTime = 7384.5;
    s.missionsFlown.set(1234);
    s.missionsCompleted.set(12);
    s.missilesUsed.set(3);
    s.livesLost.set(40);
    s.keysCollected.set(9);
    s.shotsFired.set(8);
    s.shotsImpacted.set(7);
    s.powerupsSpawned.set(4);
    s.powerupsCollected.set(1);
    s.foodSpawned.set(0);
    s.foodCollected.set(2);
    s.coinsSpawned.set(3);
    s.coinsCollected.set(3);
    s.enemiesSpawned.set(1000);
    s.enemiesKilled.set(999);
    ContextStatistics* screen = new ContextStatistics();
    stack->push(screen);
    step();
    const std::vector<std::wstring> shown = {L"3,000,000,005", L"02:03:04", L"1,234", L"12", L"3", L"40", L"9",
                                             L"87.50%", L"25.00%", L"0.00%", L"100.00%", L"99.90%"};
    EXPECT_EQ(values(screen), shown);
    // Rows run down from y = 150 in steps of 30; captions end and values start 5 pixels from the middle.
    const std::vector<TextLabel*> all = labels(screen);
    ASSERT_EQ(all.size(), 25u);
    for (size_t row = 0; row < 12; ++row) {
        const TextLabel* caption = all[1 + 2 * row];
        const TextLabel* value = all[2 + 2 * row];
        EXPECT_FLOAT_EQ(caption->position.y, 150.0f - 30.0f * static_cast<float>(row)) << row;
        EXPECT_FLOAT_EQ(caption->position.x, -5.0f) << row;
        EXPECT_FLOAT_EQ(value->position.x, 5.0f) << row;
        EXPECT_EQ(caption->flags, ALIGN_END_VCENTER) << row;
        EXPECT_EQ(value->flags, ALIGN_START_VCENTER) << row;
    }
    // Nothing refreshes them while the screen is open.
    s.livesLost.set(41);
    step();
    EXPECT_EQ(values(screen)[5], L"40");
    screen->bDone = 1;
    step();

    // Right to left the two sides change places.
    theEngine->language->setLanguage(kHebrew);
    ContextStatistics* mirrored = new ContextStatistics();
    stack->push(mirrored);
    step();
    const std::vector<TextLabel*> rtl = labels(mirrored);
    ASSERT_EQ(rtl.size(), 25u);
    EXPECT_FLOAT_EQ(rtl[1]->position.x, 5.0f);
    EXPECT_FLOAT_EQ(rtl[2]->position.x, -5.0f);
    EXPECT_EQ(rtl[1]->flags, ALIGN_END_VCENTER);
    EXPECT_EQ(rtl[2]->flags, ALIGN_START_VCENTER);
    EXPECT_EQ(ALIGN_START_VCENTER, 24) << "the presets were not mirrored";
    mirrored->bDone = 1;
    step();
}

}  // namespace careerstatisticstest
