// English texts that the game fills in or lays out: every text that code formats takes its
// arguments in the order the callers pass them and gives the expected line, and texts with colour
// marks and "|" wrap into the expected lines and coloured runs in the effects layer's paragraph.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../qelfx/TextFont.h"
#include "Language.h"
#include "TestSupport.h"
#include "TextIds.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "TextUtils.h"

using fxtest::shown;

namespace {

const UString M = L"\x1E";
const UString YELLOW = M + L"{ffff00}";
const UString PLAIN = M + L"{000001}";

class EnglishTexts : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
    Language language;   // no language chosen yet: English
    fxtest::TextFont tf;

    UString text(int32_t id) const { return language.getText(id); }
};


TEST_F(EnglishTexts, FormattedTextsTakeTheCallersArguments) {
    using Fill = std::function<UString(const UString&)>;
    struct Case {
        int32_t id;
        Fill fill;
        UString expected;
    };
    const auto number = [](int n) { return Fill([n](const UString& f) { return formatStringFrom(&f, n); }); };
    const auto one = [](const wchar_t* a) { return Fill([a](const UString& f) { return formatStringFrom(&f, a); }); };
    const auto two = [](const wchar_t* a, const wchar_t* b) {
        return Fill([a, b](const UString& f) { return formatStringFrom(&f, a, b); });
    };
    const auto y = [](const UString& s) { return YELLOW + s + PLAIN; };
    const Case cases[] = {
        // Chapter and wave titles: the first and the last number the game passes.
        {TXT_CHAPTERX, number(1), L"Chapter 1"},
        {TXT_CHAPTERX, number(12), L"Chapter 12"},
        {TXT_WAVEX, number(1), L"Wave 1"},
        {TXT_WAVEX, number(120), L"Wave 120"},
        // Tips with control names, each name highlighted where the text puts it.
        {TXT_TIPCHAT, one(L"T"), L"Press " + y(L"T") + L" to chat with other players."},
        {TXT_TIPFIRE, two(L"LEFT BUTTON", L"Left Ctrl"),
         L"Press " + y(L"LEFT BUTTON") + L" or " + y(L"Left Ctrl") + L" to open fire."},
        {TXT_TIPMISSILES, two(L"RIGHT BUTTON", L"Space"),
         L"Tip: Collect food items to earn missiles.|Launch missiles with " + y(L"RIGHT BUTTON") + L" or " +
             y(L"Space") + L"."},
        {TXT_TIPPAUSE, one(L"Esc"),
         L"Tip: Press " + y(L"Esc") + L" to pause the game and bring up the in-game menu."},
        {TXT_TIPSATELLITEFIRE, two(L"MIDDLE BUTTON", L"Left Alt"),
         L"Fire satellites with " + y(L"MIDDLE BUTTON") + L" or " + y(L"Left Alt") + L"."},
        {TXT_TIPSATELLITEFIREREMINDER, two(L"MIDDLE BUTTON", L"Left Alt"),
         L"Tip: Hold down " + y(L"MIDDLE BUTTON") + L" or " + y(L"Left Alt") + L" to fire your satellites."},
        // A key name is data, never a format: its percent sign and bar stand as they are.
        {TXT_TIPCHAT, one(L"%d|%s"), L"Press " + y(L"%d|%s") + L" to chat with other players."},
        // Texts that nothing shows yet still take their one or two reasons.
        {TXT_STEAM_ERRORCREATELOBBY, one(L"timed out"), L"Failed to create lobby: timed out."},
        {TXT_STEAM_ERRORJOINLOBBY, one(L"lobby is full"), L"Failed to join lobby: lobby is full."},
        {TXT_IOS_BMLEGAL2, two(L"Terms of use", L"Privacy policy"),
         L"By playing this game you accept our Terms of use and our Privacy policy."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.fill(text(c.id))), shown(c.expected)) << "text " << c.id;
    }

    // The four movement keys, in the order the caller passes them.
    const UString flyFormat = text(TXT_TIPFLYAROUND);
    const UString fly = formatStringFrom(&flyFormat, L"W", L"A", L"S", L"D");
    EXPECT_EQ(shown(fly), shown(L"Use your mouse or keyboard (" + y(L"W") + L", " + y(L"A") + L", " + y(L"S") +
                                L", " + y(L"D") + L") to fly around."));
}

TEST_F(EnglishTexts, TheTitleAndPlanetLinesOfAChapter) {
    // The chapter title shows "Chapter n" and then the planet's name; the last chapter is named
    // after the game's subtitle.
    struct Case {
        int32_t planet;
        UString chapter;
        UString name;
    };
    const Case cases[] = {
        {0, L"Chapter 1", L"In a Galaxy Far, Far Away..."},
        {4, L"Chapter 5", L"Turn Left at the Space Crab Nebula"},
        {11, L"Chapter 12", L"The Zorvale Reckoning"},
    };
    for (const Case& c : cases) {
        const UString format = text(TXT_CHAPTERX);
        EXPECT_EQ(formatStringFrom(&format, c.planet + 1), c.chapter);
        EXPECT_EQ(UString(text(TXT_PLANETNAME0 + c.planet)), c.name);
    }
    EXPECT_EQ(UString(text(TXT_ZORVALECAPS)), L"THE ZORVALE RECKONING");
}

TEST_F(EnglishTexts, MarkedUpTextsLayOutIntoLinesAndColouredRuns) {
    // The test font: glyphs advance 6, a space 4.
    struct Case {
        const char* what;
        UString text;
        float width;
        std::string runs;
    };
    const UString chatFormat = text(TXT_TIPCHAT);
    const UString missilesFormat = text(TXT_TIPMISSILES);
    const Case cases[] = {
        {"two lines, the second with two yellow key names and plain text after them",
         formatStringFrom(&missilesFormat, L"RMB", L"X"), 1000.0f,
         "[Tip: Collect food items to earn missiles.]/[Launch missiles with ]<RMB>[ or ]<X>[.]/"},
        {"a key name that wraps keeps its yellow on the next line",
         formatStringFrom(&chatFormat, L"Left Shift"), 60.0f,
         "[Press ]<Left>/<Shift>[ to]/[chat with]/[other]/[players.]/"},
        {"a zombie's tip breaks at its bar however wide the line", text(TXT_TIPZOMBIE), 10000.0f,
         "[You have lost all your lives.]/[Press fire to play along (your score won't increase).]/"},
        {"three bars in a caption, no colour", text(TXT_CUTSCENEINTRO2X9), 10000.0f,
         "[Large fries.]/[Onion rings.]/[Chocolate shake.]/"},
        {"a name highlighted in the last of three lines", text(TXT_CUTSCENEENTERBLACKHOLE24), 10000.0f,
         "[Listen. On the other side the stars may be older, or younger.]/"
         "[Whatever you find there, keep flying and keep shooting.]/"
         "[The ]<Zorvale>[ must never reach your home.]/"},
        {"two highlights in one bubble", text(TXT_CUTSCENEINTRO2X19), 10000.0f,
         "[I am ]<Rev Arid>[, from the ]<Zoravar Galaxy>[.]/"},
    };
    for (const Case& c : cases) {
        TextParagraph p(c.text, tf.font, c.width, -1.0f);
        EXPECT_EQ(fxtest::paragraphRuns(p), c.runs) << c.what;
    }
}

}  // namespace
