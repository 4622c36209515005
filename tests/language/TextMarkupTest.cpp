// TextMarkup on small texts: the conversions it finds and the plain percent signs it leaves,
// the highlight faults it reports, line breaks, icons, line lengths and the code-page check.
#include <gtest/gtest.h>

#include "TextMarkup.h"

namespace {

#define HL(x) L"\x1e{ffff00}" x L"\x1e{000001}"

TEST(TextMarkup, FindsTheGamesConversionsOnly) {
    struct Case { UString text; std::vector<UString> placeholders; std::vector<UString> odd; };
    const Case cases[] = {
        {L"Hello, %s!", {L"%s"}, {}},
        {L"You need at least version %s of the game (you have %.2lf).", {L"%s", L"%.2lf"}, {}},
        {L"Unlocked: %d/%d", {L"%d", L"%d"}, {}},
        {L"Awarded for 90% coin collection in a single wave", {}, {}},   // "% c" is a plain percent
        {L"Shows % damage done for each wave.", {}, {}},                  // so is "% d"
        {L"%.2lf%%", {L"%.2lf"}, {}},                                     // "%%" is the escape
        {L"100%", {}, {}},
        {L"Player %ls joined", {}, {L"%l"}},                              // not a conversion of the game
        {L"Score: %i", {}, {L"%i"}},
        {L"%5d points", {}, {L"%5"}},
        {L"%S", {}, {L"%S"}},
    };
    for (const Case& c : cases) {
        const TextMarkup markup(c.text);
        EXPECT_EQ(markup.placeholders, c.placeholders) << wideToUtf8(c.text);
        EXPECT_EQ(markup.oddConversions, c.odd) << wideToUtf8(c.text);
    }
}

TEST(TextMarkup, ReportsBrokenHighlights) {
    struct Case { UString text; int highlights; size_t faults; };
    const Case cases[] = {
        {L"Press " HL(L"%s") L" to chat.", 1, 0},
        {HL(L"a") L" and " HL(L"b"), 2, 0},
        {L"\x1e{ffff00}open to the end", 0, 1},
        {L"closed \x1e{000001} without opening", 0, 1},
        {L"\x1e{ffff00}twice \x1e{ffff00}nested\x1e{000001}", 1, 1},
        {L"\x1e{ffff00}split|across\x1e{000001}", 1, 1},
        {L"\x1e{ff0000}red\x1e{000001}", 0, 2},             // a colour the game never uses, then a stray close
        {L"\x1e{ffff0}short", 0, 1},                         // seven characters
        {L"cut at the end \x1e{ff", 0, 1},
        {L"\x1e(ffff00)round brackets", 0, 1},
    };
    for (const Case& c : cases) {
        const TextMarkup markup(c.text);
        EXPECT_EQ(markup.highlights, c.highlights) << wideToUtf8(c.text);
        EXPECT_EQ(markup.faults.size(), c.faults) << wideToUtf8(c.text);
    }
}

TEST(TextMarkup, CountsBreaksIconsAndLineLengths) {
    struct Case { UString text; int breaks; UString icons; std::vector<int> lengths; };
    const Case cases[] = {
        {L"Please restart the game|and select your new language.", 1, L"", {23, 29}},
        {L"\x09  Back", 0, L"\x09", {7}},                       // the icon takes a place on the line
        {L"Next  \x0a", 0, L"\x0a", {7}},                       // U+000A is an icon here, not a line break
        {L"Tip: " HL(L"%s") L"|x", 1, L"", {7, 1}},            // marks take no place, "%s" is stored as two
        {L"", 0, L"", {0}},
        {L"a||b", 2, L"", {1, 0, 1}},
    };
    for (const Case& c : cases) {
        const TextMarkup markup(c.text);
        EXPECT_EQ(markup.lineBreaks, c.breaks) << wideToUtf8(c.text);
        EXPECT_EQ(markup.icons, c.icons) << wideToUtf8(c.text);
        EXPECT_EQ(markup.lineLengths, c.lengths) << wideToUtf8(c.text);
    }
}

TEST(TextMarkup, FindsCharactersOutsideTheCodePage) {
    struct Case { UString text; UString codePage; UString outside; };
    const Case cases[] = {
        {L"Fran\u00e7ais", L"1252", L""},
        {L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", L"1252", L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439"},
        {L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", L"1251", L""},
        {L"Polski \u0142", L"1250", L""},
        {L"Polski \u0142", L"1252", L"\u0142"},
        {L"\u05e2\u05d1\u05e8\u05d9\u05ea", L"1255", L""},
        {L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", L"1253", L""},
        {L"\u00e3 in a name", L"1250", L"\u00e3"},
        {L"\x02  Cancel " HL(L"x"), L"1252", L""},             // icons and marks need no glyph
        {L"bell\x07", L"1252", L"\x07"},                      // a control code that is no icon
        {L"C1 \u0081", L"1252", L"\u0081"},                   // an undefined byte of the page
        {L"\u2026", L"1252", L""},                            // the ellipsis is in 1252
        {L"\u2026", L"1251", L""},
        {L"\u00a0", L"1253", L""},
        {L"\ufffd", L"1252", L"\ufffd"},                      // what a broken UTF-8 byte becomes
        {L"abc", L"9999", L"abc"},                            // no such page: nothing can be shown
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextMarkup::outsideCodePage(c.text, c.codePage), c.outside)
            << wideToUtf8(c.text) << " in " << wideToUtf8(c.codePage);
}

}  // namespace
