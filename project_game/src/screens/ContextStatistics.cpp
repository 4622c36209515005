// ContextStatistics: the title, the twelve rows of the career record and BACK.
#include "ContextStatistics.h"

#include <algorithm>

#include "ContextStarfieldLayer.h"
#include "GameText.h"
#include "Global.h"
#include "MenuItemCloseButton.h"
#include "ProfileData.h"
#include "TextLabel.h"

namespace {

constexpr uint32_t kCaptionColour = 0xff00ff80u;

// Builds a label that is not auto-deleted and carries the given alignment flags. It is used for
// the title and for both halves of every row.
TextLabel* label(const UString& text, FontQuad* font, uint32_t colour, float x, float y, float depth, int32_t flags) {
    TextLabel* l = new TextLabel(text, font, colour, x, y, depth);
    l->bAutoDelete = false;
    l->flags = flags;
    return l;
}

}  // namespace

ContextStatistics::ContextStatistics() {
    bDeleteOnClose = 1;
    backgroundContext = static_cast<Context*>(theApplication->starfieldLayer);
    const int32_t T = edgeY;
    const int32_t R = edgeX;

    TextLabel* title = label(GameText::get(TXT_CAREERSTATISTICS), theApplication->fontLarge, 0xffffffffu, 0.0f,
                             static_cast<float>(T), 0.0f, 5);
    addTail(title);

    MenuItemCloseButton* back =
        new MenuItemCloseButton(GameText::get(TXT_BACK), L"", static_cast<float>(80 - R), static_cast<float>(-T), 0.0f);
    back->setWidth(160);
    addItem(back, false);

    // The stats are read once, here. A change to the profile while the screen is open is not shown
    // until the screen is rebuilt.
    const Stats& s = theApplication->profileManager.getCurrentProfile().careerStats;
    const struct {
        int32_t caption;
        UString value;
    } rows[] = {
        {TXT_STATSCORE, formatCareerScore(s.score.get(), s.scoreBillions.get())},
        {TXT_STATPLAYTIME, formatPlayTime(s.playTime)},
        {TXT_STATMISSIONSFLOWN, Global::formatInteger(s.missionsFlown.get())},
        {TXT_STATMISSIONSCOMPLETED, Global::formatInteger(s.missionsCompleted.get())},
        {TXT_STATMISSILESFIRED, Global::formatInteger(s.missilesUsed.get())},
        {TXT_STATLIVESLOST, Global::formatInteger(s.livesLost.get())},
        {TXT_STATKEYSCOLLECTED, Global::formatInteger(s.keysCollected.get())},
        {TXT_STATSHOTACCURACY, formatRatio(s.shotsImpacted.get(), s.shotsFired.get())},
        {TXT_STATPOWERUPSCOLLECTED, formatRatio(s.powerupsCollected.get(), s.powerupsSpawned.get())},
        {TXT_STATFOODCOLLECTED, formatRatio(s.foodCollected.get(), s.foodSpawned.get())},
        {TXT_STATCOINSCOLLECTED, formatRatio(s.coinsCollected.get(), s.coinsSpawned.get())},
        {TXT_STATKILLRATIO, formatRatio(s.enemiesKilled.get(), s.enemiesSpawned.get())},
    };
    // Twelve rows step down 30 units from y=150, so the last one sits at 150 - 11*30 = -180.
    float y = 150.0f;
    for (const auto& row : rows) {
        addRow(GameText::get(row.caption), row.value, 0.0f, y, 0.0f);
        y -= 30.0f;
    }
}

ContextStatistics::~ContextStatistics() = default;

void ContextStatistics::addRow(const UString& caption, const UString& value, float x, float y, float depth) {
    const float s = READING_SIGN_F;
    TextLabel* c = label(caption, theApplication->fontMedium, kCaptionColour, x - 5.0f * s, y, depth, ALIGN_END_VCENTER);
    // Only the caption drops its shadow; the value label keeps the default.
    c->bShadow = false;
    addTail(c);
    addTail(label(value, theApplication->fontMedium, 0xffffffffu, x + 5.0f * s, y, depth, ALIGN_START_VCENTER));
}

UString ContextStatistics::formatCareerScore(int32_t low, int32_t billions) {
    // Below a billion, the score is just the low part with its usual grouping.
    if (billions == 0) return Global::formatInteger(low);
    // The low part below a billion, shown with a leading 1 whose digit is then dropped, keeps
    // its leading zeros and separators.
    return Global::formatInteger(billions) + Global::formatInteger(low + Stats::kScoreCarry).substr(1);
}

UString ContextStatistics::formatPlayTime(double seconds) {
    // A damaged profile may hold any double: no flight time is negative or beyond the counter.
    const double whole = seconds >= 0.0 ? std::min(seconds, 2147483647.0) : 0.0;
    const int32_t secs = static_cast<int32_t>(whole);
    // For example, 3725 seconds gives 3725/3600 = 1 hour, 62 - 60 = 2 minutes and 3725 % 60 = 5
    // seconds, so "01:02:05". The hours may run past two digits.
    return formatString(L"%02d:%02d:%02d", secs / 3600, secs / 60 - (secs / 3600) * 60, secs % 60);
}

UString ContextStatistics::formatRatio(int32_t numerator, int32_t denominator) {
    // A zero or negative denominator gives "0.00%". For example, 3 of 4 gives 75.00%.
    const float value =
        denominator < 1 ? 0.0f : static_cast<float>(numerator) / static_cast<float>(denominator) * 100.0f;
    return formatString(L"%.2lf%%", static_cast<double>(value));
}
