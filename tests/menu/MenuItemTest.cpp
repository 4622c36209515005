// Menu items as the pointer uses them: hover edges, clicks on release for presses that began on a
// button, the drag rule, disabled and hidden buttons, close buttons and links, the caption fit;
// toggles that flip on the press.
#include <cmath>

#include "Camera.h"
#include "ContextManager.h"
#include "FontQuad.h"
#include "Skin.h"
#include "KeyCodes.h"
#include "MenuItemApplyToggle.h"
#include "MenuItemButton.h"
#include "MenuItemCloseButton.h"
#include "MenuItemLink.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"
#include "Mixer.h"
#include "QelAudio.h"

namespace {

using menutest::StackHarness;

// One button at the screen centre on a menu screen; the pointer driven in window pixels.
class ButtonTest : public ::testing::Test {
protected:
    // Mode 1 is the mouse mode. It is set before the screen is built so that each test starts
    // there, whatever an earlier test left in this global.
    void SetUp() override {
        MENU_NAVIGATION_MODE = 1;
        screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        // The button sits at world (0, 0), the screen centre. So screenOf(0, 0) is its middle, and
        // screenOf(0, 150) is the point the cases use as off it.
        button = new MenuItemButton(L"OK", L"", 0.0f, 0.0f, 0.0f);
        screen->addItem(button, false);
        // The stack runs one frame after the push, so the screen is on top and has been ticked
        // once before any test sends input.
        h.stack->push(screen);
        h.frame();
    }
    // The screen point of a world point.
    Vector screenOf(float x, float y) const { return screen->camera->world2screen(x, y, 0.0f); }
    // The move gets a frame of its own before the button-down, so the button has seen the pointer
    // where the press lands. A second frame then lets the press be handled.
    void press(const Vector& at) {
        h.moveMouse(at);
        h.frame();
        h.input()->handleMouseButtonDown(StackHarness::windowX(at), StackHarness::windowY(at), 0);
        h.frame();
    }
    void moveTo(const Vector& at) {
        h.moveMouse(at);
        h.frame();
    }
    // Releases at the point; true when the button clicked within the next frames.
    bool releaseClicks(const Vector& at) {
        h.input()->handleMouseButtonUp(StackHarness::windowX(at), StackHarness::windowY(at), 0);
        bool clicked = false;
        for (int32_t f = 0; f < 3; ++f) {
            h.frame();
            // takeClicked is called before the || so it runs in every one of the three frames and
            // drains the flag even after a click was seen. With the operands swapped it would stop
            // being called once clicked turned true, and a late click could leak out.
            clicked = button->takeClicked() || clicked;
        }
        return clicked;
    }

    StackHarness h;
    MenuScreen* screen = nullptr;
    MenuItemButton* button = nullptr;
};

TEST_F(ButtonTest, ClicksOnReleaseOnlyForAPressThatBeganOnIt) {
    const Vector on = screenOf(0.0f, 0.0f);
    const Vector off = screenOf(0.0f, 150.0f);
    struct Case { const char* what; Vector pressAt; std::vector<Vector> moves; Vector releaseAt; bool clicks; };
    // In the second case the release point is on + (0, 40) * 0.25, which is on + (0, 10), the
    // point it moved to. So a small move still clicks, while a move of 30 units counts as a drag
    // and cancels it.
    const Case cases[] = {
        {"press and release on it", on, {}, on, true},
        {"moved 10 units off, released there", on, {on + Vector(0, 10, 0)}, on + Vector(0, 40, 0) * 0.25f, true},
        {"dragged 30 units off, released outside", on, {on + Vector(0, 30, 0), off}, off, false},
        {"dragged off and back, released over it", on, {off, on + Vector(5, 0, 0)}, on + Vector(5, 0, 0), true},
        {"pressed outside, released over it", off, {on}, on, false},
    };
    for (const Case& c : cases) {
        press(c.pressAt);
        for (const Vector& m : c.moves) moveTo(m);
        EXPECT_EQ(releaseClicks(c.releaseAt), c.clicks) << c.what;
        // After each case two more frames run and takeClicked is called again, so a late click
        // cannot reach the next case's count.
        h.frames(2);
        button->takeClicked();
    }
}

TEST_F(ButtonTest, DisabledAndHiddenButtonsNeverClick) {
    const Vector on = screenOf(0.0f, 0.0f);
    button->bDisabled = 1;
    press(on);
    EXPECT_FALSE(releaseClicks(on)) << "disabled";
    EXPECT_EQ(button->pulse, 0.0f) << "a press on a disabled item starts no squash";
    // Each flag is cleared before the next is tried. The final press therefore shows that the
    // button clicks again once both are off.
    button->bDisabled = 0;
    button->bHidden = true;
    press(on);
    EXPECT_FALSE(releaseClicks(on)) << "hidden";
    button->bHidden = false;
    press(on);
    EXPECT_TRUE(releaseClicks(on)) << "enabled and shown again";
}

TEST_F(ButtonTest, HoverCountsTheLeftAndBottomEdgesButNotTheRightAndTop) {
    // w and hgt are the skin's size. The cases put the pointer on each edge of a frame centred on
    // the origin; for example, the left edge is x = -w / 2.
    const float w = button->pSkin->width, hgt = button->pSkin->height;
    // The pointer of the context being ticked, set exactly.
    Context probe;
    // A bare Context is put in theEngine->currentContext so that the pointer position can be set
    // exactly, without window pixels. EXPECT failures do not stop the test, so the saved context
    // is always put back at the end.
    Context* saved = theEngine->currentContext;
    theEngine->currentContext = &probe;
    struct Case { const char* what; float x, y; bool hovered; };
    // The cases describe a half-open box: x in [-w/2, w/2) and y in [-hgt/2, hgt/2) hover. Half a
    // unit inside the right edge hovers, and half a unit below the bottom edge does not.
    const Case cases[] = {
        {"centre", 0, 0, true},
        {"left edge", -w / 2, 0, true},
        {"bottom edge", 0, -hgt / 2, true},
        {"right edge", w / 2, 0, false},
        {"top edge", 0, hgt / 2, false},
        {"just inside the right edge", w / 2 - 0.5f, 0, true},
        {"just below the bottom edge", 0, -hgt / 2 - 0.5f, false},
    };
    for (const Case& c : cases) {
        probe.mousePosition = Vector(c.x, c.y, 0.0f);
        button->tick(0.0, 0.0);
        EXPECT_EQ(button->bHovered != 0, c.hovered) << c.what;
    }
    button->baseScale = 0.5f;   // the resting scale shrinks the hover area with the frame
    // At half scale the frame's right edge moves in to w / 4, so w / 4 + 1 lies outside, though it
    // would be inside at full scale.
    probe.mousePosition = Vector(w / 4 + 1.0f, 0.0f, 0.0f);
    button->tick(0.0, 0.0);
    EXPECT_FALSE(button->bHovered) << "outside the half-size frame";
    button->baseScale = 1.0f;
    // bAlwaysHovered wins over position: at y = 200, far off the button, it still reports hover.
    button->bAlwaysHovered = 1;
    probe.mousePosition = Vector(0.0f, 200.0f, 0.0f);
    button->tick(0.0, 0.0);
    EXPECT_TRUE(button->bHovered) << "always hovered";
    theEngine->currentContext = saved;
}

TEST_F(ButtonTest, TheHighlightFadesInAndOutOverAQuarterSecond) {
    // The pointer goes onto the button, then off. Thirty frames each way bring highlight to
    // exactly 1 and then exactly 0, so it is clamped rather than left only approaching.
    moveTo(screenOf(0.0f, 0.0f));
    h.frames(30);
    EXPECT_DOUBLE_EQ(button->highlight, 1.0);
    moveTo(screenOf(0.0f, 200.0f));
    h.frames(30);
    EXPECT_DOUBLE_EQ(button->highlight, 0.0);
}

TEST_F(ButtonTest, TakeClickedIsTrueOncePerClick) {
    // mouseClick raises the click directly, with no pointer input. The first takeClicked returns
    // it and clears it, and the second finds nothing.
    button->mouseClick();
    EXPECT_TRUE(button->takeClicked());
    EXPECT_FALSE(button->takeClicked());
}

TEST_F(ButtonTest, CloseButtonsCloseTheTopAndLinksQuitWithTheirAddress) {
    // The dialog is pushed over the test's screen, so the close button has a screen beneath it to
    // fall back to.
    MenuScreen* dialog = new MenuScreen();
    dialog->bDeleteOnClose = 1;
    auto* close = new MenuItemCloseButton(L"Back", L"", 0.0f, 0.0f, 0.0f);
    dialog->addItem(close, false);
    h.stack->push(dialog);
    h.frame();
    // The click only marks the dialog done, and the screen beneath stays open. The next frame
    // takes the dialog off, leaving the test's screen on top.
    close->mouseClick();
    EXPECT_TRUE(dialog->bDone) << "a close button on a dialog closes the dialog";
    EXPECT_FALSE(screen->bDone) << "not the screen beneath it";
    h.frame();
    EXPECT_EQ(h.stack->getTop(), screen);

    // The link goes on the base screen, which is on top again. Its click sets the stack's bQuit,
    // hands its url to the app as pendingUrl, and still counts as a click.
    auto* link = new MenuItemLink(L"Web", L"", 0.0f, -100.0f, 0.0f);
    link->url = L"https://example.invalid/?a=1&b=2";
    screen->addItem(link, false);
    link->mouseClick();
    EXPECT_TRUE(h.stack->bQuit);
    EXPECT_EQ(h.app.pendingUrl, link->url);
    EXPECT_TRUE(link->takeClicked());
}

TEST_F(ButtonTest, CaptionsShrinkOnlyInsideFramesWithRoom) {
    const UString longText = L"A caption far too long for any button of this menu at all";
    float tw = 0.0f, th = 0.0f;
    // tw is the long caption's width at scale 1. It is the divisor of the expected fit scale.
    button->font->measureText(longText, false, nullptr, tw, th);
    button->setWidth(256);
    // The room is the skin width less its height, truncated to a whole number. The expected scale
    // is room / tw; for example, a room of 200 and a caption 400 wide give 0.5.
    const float room = static_cast<float>(static_cast<int32_t>(button->pSkin->width - button->pSkin->height));
    EXPECT_FLOAT_EQ(button->getCaptionFitScale(longText), room / tw);
    // A caption that already fits keeps scale 1, so short captions are not enlarged.
    EXPECT_FLOAT_EQ(button->getCaptionFitScale(L"OK"), 1.0f);
    button->setWidth(static_cast<int32_t>(button->pSkin->height) + 10);   // room 10: never shrinks
    EXPECT_FLOAT_EQ(button->getCaptionFitScale(longText), 1.0f);
}

TEST_F(ButtonTest, ItemsOfTheSecondIndexHaveNoTarget) {
    EXPECT_EQ(button->getPointerTarget(1), SelectableRenderable::kNoTarget);
    const Vector t = button->getPointerTarget(0);
    // Target 0 lies a quarter of the skin height below the centre in world units. It is compared
    // in screen coordinates to within a thousandth.
    const Vector expected = screenOf(0.0f, -button->pSkin->height / 4.0f);
    EXPECT_NEAR(t.x, expected.x, 1e-3);
    EXPECT_NEAR(t.y, expected.y, 1e-3);
}

TEST(MenuItemDeathTest, AnUnknownCaptionLocationIsFatalWhenDrawn) {
    menutest::MenuFixture fixture;
    MenuItemButton item(L"x", L"", 0.0f, 0.0f, 0.0f);
    // 7 is none of the caption locations that render handles, so drawing must end in the fatal
    // error with that message.
    item.captionLocation = 7;
    EXPECT_QEL_FATAL(item.render(), "Invalid caption location.");
}

}  // namespace

namespace {

// A toggle and an apply toggle (bound to the mute setting) on a menu screen, with a running mixer
// so that the click sound shows as a channel.
class ToggleTest : public ::testing::Test {
protected:
    void SetUp() override {
        MENU_NAVIGATION_MODE = 1;
        // This resets the frame of the last mode change, which decides when keys are ignored, so
        // that a change made in an earlier test cannot reach this one.
        MENU_NAVIGATION_MODE_FRAME = -1;
        // The audio object is made before the items, so the plain toggle's click sound has a mixer
        // to play on; channels() counts its channels.
        theEngine->audio = new QelAudio();
        screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        toggle = new MenuItemToggle(L"Plain", L"", &flag, 0.0f, 50.0f, 0.0f);
        // The apply toggle is bound straight to the app's bMuteAudio setting, so flipping it
        // changes the configuration that the mixer volume follows.
        mute = new MenuItemApplyToggle(L"Mute", L"", &h.app.configuration.bMuteAudio, 0.0f, -50.0f, 0.0f);
        screen->addItem(toggle, false);
        screen->addItem(mute, false);
        h.stack->push(screen);
        h.frame();
    }
    void TearDown() override {
        // The stack is deleted while the audio object still exists. After that the audio is
        // deleted and its pointer cleared, so later tests do not reach a deleted object.
        delete h.stack;
        h.app.contextManager = nullptr;
        delete theEngine->audio;
        theEngine->audio = nullptr;
    }
    Vector target(MenuItem* item) const { return item->getPointerTarget(0); }
    int32_t channels() const { return theEngine->audio->getChannelCount(); }

    StackHarness h;
    bool flag = false;
    MenuScreen* screen = nullptr;
    MenuItemToggle* toggle = nullptr;
    MenuItemApplyToggle* mute = nullptr;
};

// A toggle flips in the frame the press lands on it, released wherever; the plain one clicks
// with its sound, the mute toggle applies the settings at once and makes no sound.
TEST_F(ToggleTest, FlipsOnThePressTheMuteToggleSilentlyAppliesTheSettings) {
    // isOn reads whichever value the case's item is bound to: the test's flag for the plain
    // toggle, the mute setting for the other.
    auto isOn = [&](MenuItemToggle* t) { return t == toggle ? flag : h.app.configuration.bMuteAudio != 0; };
    struct Case { const char* what; MenuItemToggle* item; bool sound; bool clicked; bool muted; };
    // The cases run in order and each one flips the state, so on and off alternate. The plain
    // toggle goes on then off, and the mute toggle goes on (volume 0) then off (volume 1).
    const Case cases[] = {
        {"toggle on", toggle, true, true, false},
        {"toggle off", toggle, true, true, false},
        {"mute on", mute, false, false, true},
        {"mute off", mute, false, false, false},
    };
    for (const Case& c : cases) {
        const bool before = isOn(c.item);
        const int32_t channelsBefore = channels();
        const Vector at = target(c.item);
        h.moveMouse(at);
        // The move gets its own frame, then the press gets one; by the end of the press frame the
        // item must already have flipped.
        h.frame();
        h.input()->handleMouseButtonDown(StackHarness::windowX(at), StackHarness::windowY(at), 0);
        h.frame();
        EXPECT_NE(isOn(c.item), before) << c.what << ": flipped on the press";
        // A sound shows as the channel count rising over the press. The mute toggle must leave the
        // count unchanged and report no click.
        EXPECT_EQ(channels() > channelsBefore, c.sound) << c.what;
        EXPECT_EQ(c.item->takeClicked(), c.clicked) << c.what;
        // The button comes up 150 units away, off the item, to show that the flip does not depend
        // on where the release lands.
        const Vector away = at + Vector(0.0f, 150.0f, 0.0f);
        h.moveMouse(away);
        h.frame();
        h.input()->handleMouseButtonUp(StackHarness::windowX(away), StackHarness::windowY(away), 0);
        h.frames(3);
        EXPECT_NE(isOn(c.item), before) << c.what << ": the release changes nothing";
        EXPECT_FLOAT_EQ(theEngine->audio->mixer->soundVolume, c.muted ? 0.0f : 1.0f) << c.what;
        // The channels are cleared, so each case measures the rise from a mixer with no leftover
        // channels.
        theEngine->audio->clearChannels();
    }
    // After the four cases flag is false again, so a disabled toggle that ignores the click leaves
    // it false.
    toggle->bDisabled = 1;
    h.click(target(toggle));
    EXPECT_FALSE(flag) << "a disabled toggle does not flip";
}

// Return over a toggle flips it like a press.
TEST_F(ToggleTest, TheKeysFlipAToggle) {
    h.moveMouse(Vector(400.0f, 470.0f, 0.0f));   // the top of the screen
    h.frames(3);
    // Down from the top lands on the plain toggle, the upper of the two items, at world y 50.
    h.tapKey(DIK_DOWN);
    ASSERT_LE(std::fabs(h.input()->pointerPosition.y - target(toggle).y), 1.0f);
    // The release of Return clicks at the pointer; the click's press reaches the items a frame later.
    h.tapKey(DIK_RETURN);
    h.frames(2);
    EXPECT_TRUE(flag);
    // Each Return flips the toggle once, so two taps turn flag on and then back off.
    h.tapKey(DIK_RETURN);
    h.frames(2);
    EXPECT_FALSE(flag);
}

}  // namespace
