// Right to left in the game: message lines (the HUD's messengers and the cutscene captions), medal
// and unlockable texts take their lines from the end of the stored text; the HUD's panels, heat
// bars and destruction meter change sides, and so do the whole solo menu with its career panel and
// the chooser's notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../menu/MenuTestSupport.h"
#include "ContextHud.h"
#include "ContextStartGame.h"
#include "ContextVaza.h"
#include "ExpandingPanel.h"
#include "GameText.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Language.h"
#include "MedalPanel.h"
#include "MenuItemButton.h"
#include "MenuUnlockItem.h"
#include "MenuItemValueButton.h"
#include "MessageLines.h"
#include "ProgressBar.h"
#include "ScreensTestSupport.h"
#include "TextIds.h"
#include "TextLabel.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace rtlscreens {

// Language index the tests set for the right-to-left cases; 0 is the left-to-right language every
// test returns to.
constexpr int32_t kHebrew = 6;

// One label of a message: its text and its position, as read back from the MessageLines children.
struct ShownLine {
    UString text;
    float x, y;
};

// The labels of a message, top line first.
std::vector<ShownLine> shownLines(const MessageLines& lines) {
    std::vector<ShownLine> out;
    for (BasicLink* l = lines.firstChild; l; l = l->next) {
        // Children are linked as BasicLink and cast through QelBase; any child that is not a
        // TextLabel empties the whole result, so the size assertion fails instead of checking a
        // partial message.
        const TextLabel* label = dynamic_cast<const TextLabel*>(static_cast<QelBase*>(l));
        if (!label) return {};
        out.push_back({label->text, label->position.x, label->position.y});
    }
    // Higher y is the upper line, so sorting by descending y puts the top line first; stable_sort
    // keeps link order for labels at the same height.
    std::stable_sort(out.begin(), out.end(), [](const ShownLine& a, const ShownLine& b) { return a.y > b.y; });
    return out;
}

TEST(RightToLeftMessageLines, TheStoredSegmentAfterTheBarIsTheTopLine) {
    menutest::MenuFixture fixture;
    FontQuad* font = fixture.app.fontMedium;
    ASSERT_NE(font, nullptr);
    struct Case { int32_t language; bool animated; const wchar_t* top; const wchar_t* bottom; };
    const Case cases[] = {
        {0, false, L"first", L"second"},
        {kHebrew, false, L"second", L"first"},
        {kHebrew, true, L"second", L"first"},   // the HUD's animated messengers and the captions
    };
    for (const Case& c : cases) {
        // The language is set before the lines are built and fed, so the reading order already
        // applies when addText splits the text at the bar.
        theEngine->language->setLanguage(c.language);
        // As the cutscene captions: centred, the block's bottom on the point.
        MessageLines lines(font, c.animated, 0x24, 0.0f, -200.0f, 0.0f);
        lines.deleteWhenEmpty = false;
        lines.addText(L"first|second", 3.0);
        const std::vector<ShownLine> shown = shownLines(lines);
        ASSERT_EQ(shown.size(), 2u) << "two whole labels, language " << c.language << " animated " << c.animated;
        EXPECT_EQ(shown[0].text, c.top) << c.language;
        EXPECT_EQ(shown[1].text, c.bottom) << c.language;
        for (const ShownLine& s : shown) {
            float w = 0.0f, h = 0.0f;
            font->measureText(s.text, false, nullptr, w, h);
            // The expected x is half the measured width, truncated to an integer, then negated: a
            // width of 101 gives 50.5, then 50, then -50.
            EXPECT_FLOAT_EQ(s.x, -static_cast<float>(static_cast<int32_t>(w * 0.5f)))
                << "centred: " << wideToUtf8(s.text);
        }
        EXPECT_FLOAT_EQ(shown[1].y, -200.0f + static_cast<float>(font->fontHeight))
            << "the last line sits on the point";
        EXPECT_FLOAT_EQ(shown[0].y - shown[1].y, font->fontHeight * 1.25f) << "a line and a quarter apart";
    }
    // Reset so later tests in the same batch start in the left-to-right language.
    theEngine->language->setLanguage(0);
}

// The client's HUD of a one-player game in the given language.
struct HudSides {
    // -1 for panels on the left, 1 for the right, as the test below expects.
    int32_t side;
    // X positions and horizontal scales of the first heat bar and of the destruction bar.
    float heatX, heatScaleX, destructionX, destructionScaleX;
    int32_t labelFlags;
};

HudSides hudSidesIn(int32_t language) {
    // Each call gets its own engine, so the left-to-right and right-to-left HUDs never share
    // state.
    qeltest::BareEngine engine;
    theEngine->language = new Language();
    theEngine->language->setLanguage(language);
    // Zero-initialised, so a missing HUD yields zeros, which then fail the non-zero checks in the
    // test.
    HudSides out{};
    {
        // The inner scope ends the game before the language is deleted, so nothing torn down with
        // the game can reach a deleted language.
        gametest::GameHarness game(1);
        EXPECT_TRUE(game.everyoneIn());
        GameController* gc = game.controller(game.client());
        ContextHud* hud = gc ? gc->hud : nullptr;
        EXPECT_NE(hud, nullptr);
        if (hud && hud->heatBars[0] && hud->destructionBar) {
            out = {hud->hudSide, hud->heatBars[0]->position.x, hud->heatBars[0]->scale.x,
                   hud->destructionBar->position.x, hud->destructionBar->scale.x, hud->destructionLabel->flags};
        } else {
            ADD_FAILURE() << "no HUD bars in language " << language;
        }
    }
    delete theEngine->language;
    theEngine->language = nullptr;
    return out;
}

TEST(RightToLeftHud, PanelsGoRightAndBarsMirror) {
    const HudSides ltr = hudSidesIn(0);
    const HudSides rtl = hudSidesIn(kHebrew);
    EXPECT_EQ(ltr.side, -1) << "the panels stand on the left";
    EXPECT_EQ(rtl.side, 1) << "and on the right in a right-to-left language";
    struct Case { const char* what; float ltr, rtl; };
    const Case cases[] = {
        {"heat bar x", ltr.heatX, rtl.heatX},
        {"heat bar scale", ltr.heatScaleX, rtl.heatScaleX},
        {"destruction bar x", ltr.destructionX, rtl.destructionX},
        {"destruction bar scale", ltr.destructionScaleX, rtl.destructionScaleX},
    };
    for (const Case& c : cases) {
        // A zero value would pass the mirror check trivially, since -0 equals 0.
        EXPECT_NE(c.ltr, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(c.rtl, -c.ltr) << c.what;
    }
    // Pins the left-to-right heat bar to the left of centre, so the mirrored one lies to the
    // right.
    EXPECT_LT(ltr.heatX, 0.0f);
    // The same two flag values serve as the start-aligned flags of kReadingOrders below.
    EXPECT_EQ(ltr.labelFlags, 18) << "the meter's number starts beside a bar on the left";
    EXPECT_EQ(rtl.labelFlags, 24) << "and ends beside a bar on the right";
}

// The y of the first label with the text anywhere below the object, or NaN.
float labelY(QelBase* root, const UString& text) {
    // Depth-first in link order: a child's own label is checked before its descendants, and the
    // first match anywhere wins.
    for (BasicLink* l = root->firstChild; l; l = l->next) {
        QelBase* child = static_cast<QelBase*>(l);
        if (auto* label = dynamic_cast<TextLabel*>(child); label && label->text == text) return label->position.y;
        const float below = labelY(child, text);
        if (!std::isnan(below)) return below;
    }
    // NaN, never a real y, tells the caller the text was not found.
    return std::numeric_limits<float>::quiet_NaN();
}

// The reading orders: the language, the x sign of mirrored places, the start-aligned flags.
struct ReadingOrderCase {
    int32_t language;
    // Multiplies every expected x: 1 keeps a place, -1 mirrors it about x = 0, the screen's
    // centre.
    float s;
    int32_t startFlags;
};
constexpr ReadingOrderCase kReadingOrders[] = {{0, 1.0f, 18}, {kHebrew, -1.0f, 24}};

class RightToLeftSoloMenu : public ::testing::Test, public screenstest::ScreensFixture {
protected:
    // Runs even when a check fails partway through, so the next test still starts in language 0.
    ~RightToLeftSoloMenu() override { theEngine->language->setLanguage(0); }
    // Opens a new screen of the kind in each reading order, hands it to the check, and closes it.
    template <class Screen, class Check>
    void inEachReadingOrder(Check check) {
        for (const ReadingOrderCase& c : kReadingOrders) {
            theEngine->language->setLanguage(c.language);
            // A new screen for each order, so its layout is built in the language just set.
            Screen* screen = new Screen();
            stack->push(screen);
            // One step after the push lets the screen lay itself out before the check reads
            // positions.
            step();
            check(*screen, c);
            // Marking it done and stepping again closes it before the next reading order opens
            // another.
            screen->bDone = 1;
            step();
        }
    }
};

TEST_F(RightToLeftSoloMenu, TheWholeScreenMirrorsWithItsCareerPanel) {
    inEachReadingOrder<ContextVaza>([](ContextVaza& vaza, const ReadingOrderCase& c) {
        // With an edgeX of 400, W is 800: the career panel goes to 240 and the new-mission button
        // to -300 left to right, and to -240 and 300 right to left.
        const float R = static_cast<float>(vaza.edgeX), W = 2.0f * R;
        struct Place { const char* what; float x, expected; };
        const Place places[] = {
            {"career panel", vaza.careerPanel->position.x, c.s * (R - 160.0f)},
            {"medals", vaza.medalsButton->position.x, c.s * (R - 160.0f)},
            {"next", vaza.nextButton->position.x, c.s * (R - 80.0f)},
            {"new mission", vaza.newMissionButton->position.x, c.s * (100.0f - W / 2.0f)},
            {"its note", vaza.newMissionNote->position.x, c.s * (130.0f - W / 2.0f)},
        };
        for (const Place& p : places) EXPECT_FLOAT_EQ(p.x, p.expected) << p.what << ", language " << c.language;
        EXPECT_EQ(vaza.newMissionNote->flags, c.startFlags)
            << "the note starts at its reading start, language " << c.language;
    });
}

TEST_F(RightToLeftSoloMenu, TheChoosersNotesFollowTheirButtonsToTheOtherSide) {
    inEachReadingOrder<ContextStartGame>([](ContextStartGame& chooser, const ReadingOrderCase& c) {
        // The button sits 60 in from the left edge, its note 40 further in: with an edgeX of 400,
        // -340 and -300, mirrored to 340 and 300.
        const float x = 60.0f - static_cast<float>(chooser.edgeX);
        EXPECT_FLOAT_EQ(chooser.choiceButtons[0]->position.x, c.s * x) << c.language;
        const UString wanted = GameText::get(TXT_LOCALGAMETEXT);
        const TextLabel* note = nullptr;
        // Only direct children are scanned, and the last matching label is kept.
        for (BasicLink* l = chooser.firstChild; l; l = l->next)
            if (auto* t = dynamic_cast<TextLabel*>(static_cast<QelBase*>(l)); t && t->text == wanted) note = t;
        ASSERT_NE(note, nullptr) << c.language;
        EXPECT_FLOAT_EQ(note->position.x, c.s * (x + 40.0f)) << "beside its button, language " << c.language;
        EXPECT_EQ(note->flags, c.startFlags) << "towards the screen's middle, language " << c.language;
    });
}

TEST_F(RightToLeftSoloMenu, MedalAndUnlockableTextsTakeTheirLinesFromTheEnd) {
    struct Case { int32_t language; bool firstOnTop; };
    for (const Case& c : {Case{0, true}, Case{kHebrew, false}}) {
        theEngine->language->setLanguage(c.language);
        // The medal is built with its labels in place and needs no tick before being searched.
        MedalPanel medal(L"Medal", L"first|second", 0, 1, 0.0f, 0.0f, 0.0f);
        MenuUnlockItem unlockable(L"Unlockable", L"first|second", 1, 10, 0.0f, 0.0f, 0.0f);
        for (int32_t i = 0; i < 2; ++i) unlockable.tick(0.0, kFrameTime);   // its contents come with its state
        for (QelBase* panel : {static_cast<QelBase*>(&medal), static_cast<QelBase*>(&unlockable)}) {
            // labelY searches the whole subtree because the lines may sit inside nested objects
            // rather than directly under the panel.
            const float first = labelY(panel, L"first"), second = labelY(panel, L"second");
            ASSERT_FALSE(std::isnan(first) || std::isnan(second)) << "two lines, language " << c.language;
            // "first" above "second" means a greater y, which holds left to right and is reversed
            // in Hebrew.
            EXPECT_EQ(first > second, c.firstOnTop) << (panel == &medal ? "medal" : "unlockable") << ", language "
                                                    << c.language;
        }
    }
}

}  // namespace rtlscreens
