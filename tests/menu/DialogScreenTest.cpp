// The dialog: its answer slot, how the buttons and the closing rule follow from the labels, the
// panel's size, and the key capture's codes.
#include "ContextManager.h"
#include "DialogScreen.h"
#include "FontQuad.h"
#include "KeyCodes.h"
#include "MenuItemButton.h"
#include "MenuPanel.h"
#include "MemoryImageFile.h"
#include "MenuTestSupport.h"
#include "Skin.h"

namespace {

using menutest::StackHarness;

// Walks only the dialog's direct children through the link list and returns the first that is a
// MenuPanel, or null if none is. Each BasicLink is cast up to QelBase before the dynamic_cast to
// MenuPanel.
MenuPanel* panelOf(DialogScreen* d) {
    for (BasicLink* l = d->firstChild; l; l = l->next)
        if (auto* p = dynamic_cast<MenuPanel*>(static_cast<QelBase*>(l))) return p;
    return nullptr;
}

// Each case starts the answer at 7, so the -1 written by layout() shows. It then answers with a
// button or with Escape, and expects a non-null context on top that is no longer the dialog.
TEST(DialogScreen, TheAnswerSlotSaysWhichButtonOrNone) {
    struct Case { const char* what; int32_t button; bool escape; int32_t answer; };
    const Case cases[] = {
        {"first button", 0, false, 0},
        {"second button", 1, false, 1},
        {"Escape", -1, true, -1},
    };
    for (const Case& c : cases) {
        StackHarness h;
        // A plain context under the dialog, so that once the dialog leaves, the stack still has a
        // top for the last two checks.
        h.stack->push(new Context());
        int32_t answer = 7;
        auto* d = new DialogScreen();
        d->message = L"Are you sure?";
        d->firstLabel = L"Yes";
        d->secondLabel = L"No";
        d->pAnswer = &answer;
        d->layout();
        // The answer is cleared during layout(), before the dialog is pushed or any input arrives.
        EXPECT_EQ(answer, -1) << c.what << ": the layout clears the answer";
        h.stack->push(d);
        h.frame();
        if (c.button == 0) d->firstButton->mouseClick();
        if (c.button == 1) d->secondButton->mouseClick();
        if (c.escape) h.tapKey(DIK_ESCAPE);
        else h.frame();
        h.frame();
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_NE(h.stack->getTop(), static_cast<Context*>(nullptr)) << c.what;
        EXPECT_EQ(dynamic_cast<DialogScreen*>(h.stack->getTop()), nullptr) << c.what << ": the dialog is gone";
    }
}

// A null label keeps the dialog's default first label, while an empty one removes that button.
// With two buttons they sit at -85 and +85. A first button alone sits at 0, a second alone keeps
// +85. Only the two-button case leaves bCloseOnKeys clear.
TEST(DialogScreen, ButtonsAndClosingFollowTheLabels) {
    struct Case { const char* what; const wchar_t* first; const wchar_t* second; bool hasFirst, hasSecond; float firstX, secondX; bool fireCloses; };
    const Case cases[] = {
        {"default OK", nullptr, L"", true, false, 0.0f, 0.0f, true},
        {"two buttons", L"Yes", L"No", true, true, -85.0f, 85.0f, false},
        {"only the second", L"", L"No", false, true, 0.0f, 85.0f, true},
        {"no buttons", L"", L"", false, false, 0.0f, 0.0f, true},
    };
    for (const Case& c : cases) {
        menutest::MenuFixture f;
        DialogScreen d;
        d.message = L"Note";
        if (c.first) d.firstLabel = c.first;
        if (c.second) d.secondLabel = c.second;
        d.layout();
        EXPECT_EQ(d.firstButton != nullptr, c.hasFirst) << c.what;
        EXPECT_EQ(d.secondButton != nullptr, c.hasSecond) << c.what;
        if (d.firstButton) {
            EXPECT_FLOAT_EQ(d.firstButton->position.x, c.firstX) << c.what;
        }
        if (d.secondButton) {
            EXPECT_FLOAT_EQ(d.secondButton->position.x, c.secondX) << c.what;
        }
        EXPECT_EQ(d.bCloseOnKeys != 0, c.fireCloses) << c.what;
        MenuPanel* panel = panelOf(&d);
        ASSERT_NE(panel, nullptr) << c.what;
        // The panel is at least 430 wide when any button is shown and 292 wide otherwise.
        const float minWidth = (c.hasFirst || c.hasSecond) ? 430.0f : 292.0f;
        EXPECT_GE(panel->pSkin->width, minWidth) << c.what;
        EXPECT_LE(panel->pSkin->height, panel->pSkin->width) << c.what << ": never taller than wide";
        EXPECT_TRUE(d.bDeleteOnClose) << c.what;
    }
}

// A one-word message is compared with 60 repetitions of "word ", which must wrap, and both have
// the first button removed.
TEST(DialogScreen, ALongMessageWrapsAndThePanelGrowsByALinePerLine) {
    menutest::MenuFixture f;
    DialogScreen shortOne, longOne;
    shortOne.firstLabel = longOne.firstLabel = L"";
    shortOne.message = L"word";
    UString many;
    for (int i = 0; i < 60; ++i) many += L"word ";
    longOne.message = many;
    shortOne.layout();
    longOne.layout();
    // The spacing is the medium font height times 1.25, truncated: a height of 20 gives 25. The
    // height difference must be a positive whole multiple of it.
    const int32_t lineSpacing = static_cast<int32_t>(f.app.fontMedium->fontHeight * 1.25);
    const float grown = panelOf(&longOne)->pSkin->height - panelOf(&shortOne)->pSkin->height;
    EXPECT_GE(grown, static_cast<float>(lineSpacing)) << "at least one more line";
    EXPECT_EQ(static_cast<int32_t>(grown) % lineSpacing, 0) << "whole lines";
    // The width limit is 800 * 0.75 + 100 = 700, plus 1 for float rounding.
    EXPECT_LE(panelOf(&longOne)->pSkin->width, 800.0f * 0.75f + 100.0f + 1.0f) << "wrapped to three quarters";
}

TEST(DialogScreen, AButtonlessNoteClosesOnAPressWithoutAnAnswer) {
    StackHarness h;
    h.stack->push(new Context());
    int32_t answer = 5;
    auto* d = new DialogScreen();
    d->firstLabel = L"";
    d->message = L"Done.";
    d->pAnswer = &answer;
    d->layout();
    h.stack->push(d);
    h.frame();
    // The press lands on an arbitrary screen point, not a button. It still closes the note and
    // leaves the answer at the -1 from layout().
    h.click(Vector(50.0f, 50.0f, 0.0f));
    h.frame();
    EXPECT_EQ(dynamic_cast<DialogScreen*>(h.stack->getTop()), nullptr);
    EXPECT_EQ(answer, -1);
}

}  // namespace

// The panels behind dialogs, the key prompt and the pause menu (the frames' skins 2 and 0) hide
// what lies behind them: a text beneath must not show through the text on top. Even a fill of
// 0xf4 let a bright text beneath be read as a ghost, so every pixel of both frames is opaque.
TEST(DialogScreen, ThePanelsHideTheScreenBehind) {
    menutest::MenuFixture f(false);
    // The texture stacks three 64x48 skins vertically (3 * 48 = 144), and skin n covers rows n*48
    // through n*48+47.
    MemoryImageFile image(L"vindle-edition/gfx/gui/game/button.tga", 0);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 144);
    for (int32_t skin : {0, 2}) {
        int32_t seeThrough = 0;
        for (int32_t y = skin * 48; y < skin * 48 + 48; ++y)
            for (int32_t x = 0; x < 64; ++x)
                if (image.pImageData[static_cast<size_t>(y) * 64 + x] >> 24 != 0xffu) ++seeThrough;
        EXPECT_EQ(seeThrough, 0) << "skin " << skin << ": pixels that let the screen behind show";
    }
}
