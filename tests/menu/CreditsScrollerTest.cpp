// The credits scroller: the script's rows (free "--" slots leave no row, the copyright line alone
// between two blank rows in every language), one or two labels per line by detail, the fades at
// both edges, the rows deleted above the top, and the credits screen closing on a click. The
// opening titles: the star background, the title and the copyright line from 6 seconds, the story
// from 15.
#include "ContextCredits.h"
#include "ContextPresents.h"
#include "ContextStarfieldLayer.h"
#include "CreditsScroller.h"
#include "GameLogo.h"
#include "Language.h"
#include "Loader.h"
#include "MenuTestSupport.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "TextIds.h"
#include "TextLabel.h"

namespace {

using menutest::StackHarness;

// Walks the sibling chain under rows and counts every row, the title's layers included.
int32_t countRows(const CreditsScroller& s) {
    int32_t n = 0;
    for (const BasicLink* link = s.rows->firstChild; link; link = link->next) ++n;
    return n;
}

// Lines of the script with the English texts: the fixed ones plus the filled free slots.
int32_t scriptLines() {
    // A fixed line count, plus one for each of the 20 free slots starting at TXT_CREDITS5B1 that
    // holds a name. An empty slot or "--" adds nothing; for example, three filled slots give 145.
    int32_t lines = 10 + 1 + 131;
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
        // Three title rows come first, then each script line gives one label at detail 0 and two
        // above it. With 142 lines that is 145 or 287 rows.
        EXPECT_EQ(countRows(s), 3 + scriptLines() * (detail > 0 ? 2 : 1)) << "detail " << detail;
        const TextLabel* title = static_cast<const TextLabel*>(s.rows->firstChild);
        EXPECT_EQ(title->text, theEngine->language->getText(TXT_VEXALUNE));
        // The deepest of the title's layers sits at z 10 and is added first.
        EXPECT_FLOAT_EQ(title->position.z, 10.0f) << "the deepest layer first";
    }
}

TEST(CreditsScrollerScript, TheCopyrightLineStandsAloneBetweenTwoBlankRowsInEveryLanguage) {
    StackHarness h;
    h.app.configuration.detail = 0;
    for (int32_t language = 0; language < NUMLANGUAGES; ++language) {
        theEngine->language->setLanguage(language);
        CreditsScroller s;
        s.fillCredits();
        // The title's three layers, the subtitle, then the rows under test.
        const BasicLink* row = s.rows->firstChild;
        for (int32_t i = 0; i < 4; ++i) row = row->next;
        const UString texts[] = {static_cast<const TextLabel*>(row)->text, static_cast<const TextLabel*>(row->next)->text,
                                 static_cast<const TextLabel*>(row->next->next)->text};
        EXPECT_EQ(texts[0], L"") << "language " << language;
        EXPECT_EQ(texts[1], theEngine->language->getText(TXT_COPYRIGHT)) << "language " << language;
        EXPECT_NE(texts[1], L"") << "language " << language;
        EXPECT_EQ(texts[2], L"") << "language " << language;
        EXPECT_FLOAT_EQ(static_cast<const TextLabel*>(row->next)->position.x, 0.0f) << "centred, language " << language;
    }
    // The engine's language is shared, so it is set back to language 0 for whatever runs next.
    theEngine->language->setLanguage(0);
}

TEST(CreditsScrollerScript, CaptionAndNameStandEitherSideOfTheCentre) {
    StackHarness h;
    h.app.configuration.detail = 0;
    CreditsScroller s;
    s.addLine(L"Role", L"Name");
    s.addLine(L"Alone", L"");
    const TextLabel* pair = static_cast<const TextLabel*>(s.rows->firstChild);
    const TextLabel* alone = static_cast<const TextLabel*>(pair->next);
    // A caption and its name form one label joined by spaces, placed left of centre. A caption
    // without a name is centred at x 0.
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
    // Alpha rises from 0 at bottom + 32 through 127 at bottom + 96 to 255 at bottom + 160, and
    // falls again from top - 128 to 0 at top and above. For example, y = -144 gives 127.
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
    // Over 64 frames the first row rises about 20 units.
    EXPECT_NEAR(static_cast<const TextLabel*>(credits->scroller->rows->firstChild)->position.y, firstY + 20.0f, 0.5f);
    h.frames(64 * 30);
    // After a further 64 × 30 frames, rows that passed the top have been deleted.
    EXPECT_LT(countRows(*credits->scroller), before) << "rows above the top are deleted";
    h.click(Vector(400.0f, 240.0f, 0.0f));
    h.frames(2);
    EXPECT_NE(h.stack->getTop(), static_cast<Context*>(credits)) << "a click closes the credits";
}

TEST(StoryScroller, TheTitlesRollTheStoryFromFifteenSeconds) {
    StackHarness h;
    h.app.configuration.detail = 0;
    // Each texture is registered only if the resource manager does not have it yet, so repeated
    // runs do not register it again.
    if (!theEngine->resourceManager->find(L"starfield", false))
        Loader::textureRes(L"starfield", new Texture(L"gfx/starfield4.jpg", 0));
    if (!theEngine->resourceManager->find(L"logo", false)) {
        Loader::textureRes(L"logo", new Texture(L"vindle-edition/gfx/logo4.tga", 0));
        Loader::textureRes(L"godcorona1", new Texture(L"gfx/godcorona1.tga", 6));
        Loader::textureRes(L"godcorona2", new Texture(L"gfx/godcorona2.tga", 6));
    }
    h.app.starfieldLayer = new ContextStarfieldLayer();   // the application's to delete
    ContextPresents* titles = new ContextPresents();
    h.stack->push(titles);
    auto scroller = [&]() -> CreditsScroller* {
        for (BasicLink* l = titles->firstChild; l; l = l->next)
            if (auto* s = dynamic_cast<CreditsScroller*>(static_cast<QelBase*>(l))) return s;
        return nullptr;
    };
    EXPECT_EQ(titles->backgroundContext, static_cast<Context*>(h.app.starfieldLayer)) << "over the stars, not black";
    // Counts active children of the titles screen that match the predicate.
    auto count = [&](auto match) {
        int32_t n = 0;
        for (BasicLink* l = titles->firstChild; l; l = l->next)
            if (l->isActive() && match(static_cast<QelBase*>(l))) ++n;
        return n;
    };
    auto logos = [&] { return count([](QelBase* o) { return dynamic_cast<GameLogo*>(o) != nullptr; }); };
    auto copyright = [&] {
        return count([](QelBase* o) {
            auto* label = dynamic_cast<TextLabel*>(o);
            return label && label->text == theEngine->language->getText(TXT_COPYRIGHT);
        });
    };
    // 380 frames is four short of 6 × 64. The next 8 frames reach 388, past that mark.
    h.frames(64 * 5 + 60);
    EXPECT_EQ(logos() + copyright(), 0) << "nothing before 6 s";
    h.frames(8);
    EXPECT_EQ(logos(), 1) << "the title from 6 s";
    EXPECT_EQ(copyright(), 1) << "the copyright line from 6 s";
    // The total reaches 892 frames, still short of 15 × 64 = 960, so there is no scroller yet. The
    // next 128 frames pass 960.
    h.frames(64 * 8 - 8);
    EXPECT_EQ(scroller(), nullptr);
    h.frames(64 * 2);
    ASSERT_NE(scroller(), nullptr);
    // At detail 0 the story has one row per line after the title's three layers, and its first row
    // is TXT_INTRO11.
    EXPECT_EQ(countRows(*scroller()), 3 + 28) << "the title's three layers and 28 lines";
    EXPECT_EQ(static_cast<const TextLabel*>(scroller()->rows->firstChild)->text, theEngine->language->getText(TXT_INTRO11));
    h.frames(64 * 2);
    EXPECT_EQ(logos() + copyright(), 0) << "the title and the copyright line are gone after 10 s";
}
