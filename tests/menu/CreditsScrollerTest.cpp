// The credits scroller: the script's rows (free "--" slots leave no row), one or two labels per
// line by detail, the fades at both edges, the rows deleted above the top, and the credits
// screen closing on a click.
#include "ContextCredits.h"
#include "CreditsScroller.h"
#include "Language.h"
#include "MenuTestSupport.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {

using menutest::StackHarness;

int32_t countRows(const CreditsScroller& s) {
    int32_t n = 0;
    for (const BasicLink* link = s.rows->firstChild; link; link = link->next) ++n;
    return n;
}

// Lines of the script with the English texts: the fixed ones plus the filled free slots.
int32_t scriptLines() {
    int32_t lines = 9 + 1 + 131;
    for (int32_t i = 0; i < 20; ++i) {
        const UString name = theEngine->language->getText(TXT_CREDITS5B1 + i);
        if (!name.empty() && name != L"--") ++lines;
    }
    return lines;
}

}  // namespace

TEST(CreditsScrollerScript, OneOrTwoLabelsPerLineByDetail) {
    StackHarness h;
    for (int32_t detail : {0, 1}) {
        h.app.configuration.detail = detail;
        CreditsScroller s;
        s.fillCredits();
        EXPECT_EQ(countRows(s), 3 + scriptLines() * (detail > 0 ? 2 : 1)) << "detail " << detail;
        const TextLabel* title = static_cast<const TextLabel*>(s.rows->firstChild);
        EXPECT_EQ(title->text, theEngine->language->getText(TXT_VEXALUNE));
        EXPECT_FLOAT_EQ(title->position.z, 10.0f) << "the deepest layer first";
    }
}

TEST(CreditsScrollerScript, CaptionAndNameStandEitherSideOfTheCentre) {
    StackHarness h;
    h.app.configuration.detail = 0;
    CreditsScroller s;
    s.addLine(L"Role", L"Name");
    s.addLine(L"Alone", L"");
    const TextLabel* pair = static_cast<const TextLabel*>(s.rows->firstChild);
    const TextLabel* alone = static_cast<const TextLabel*>(pair->next);
    EXPECT_EQ(pair->text, L"Role      Name");
    EXPECT_LT(pair->position.x, 0.0f);
    EXPECT_FLOAT_EQ(alone->position.x, 0.0f);
    EXPECT_LT(alone->position.y, pair->position.y) << "each row below the one before";
}

TEST(CreditsScrollerFades, AlphaByHeight) {
    const float top = 240.0f, bottom = -240.0f;
    struct Case { float y; int32_t alpha; };
    const Case cases[] = {{bottom, 0},         {bottom + 32.0f, 0},   {bottom + 96.0f, 127}, {bottom + 160.0f, 255},
                          {0.0f, 255},         {top - 128.0f, 255},   {top - 64.0f, 127},    {top, 0},
                          {top + 100.0f, 0}};
    for (const Case& c : cases) EXPECT_EQ(CreditsScroller::rowAlpha(c.y, top, bottom), c.alpha) << c.y;
}

TEST(CreditsScreen, RowsRiseAndLeaveAndAClickCloses) {
    StackHarness h;
    ContextCredits* credits = new ContextCredits();
    h.stack->push(credits);
    h.frames(2);
    const int32_t before = countRows(*credits->scroller);
    const float firstY = static_cast<const TextLabel*>(credits->scroller->rows->firstChild)->position.y;
    h.frames(64);
    EXPECT_NEAR(static_cast<const TextLabel*>(credits->scroller->rows->firstChild)->position.y, firstY + 20.0f, 0.5f);
    h.frames(64 * 30);
    EXPECT_LT(countRows(*credits->scroller), before) << "rows above the top are deleted";
    h.click(Vector(400.0f, 240.0f, 0.0f));
    h.frames(2);
    EXPECT_NE(h.stack->getTop(), static_cast<Context*>(credits)) << "a click closes the credits";
}
