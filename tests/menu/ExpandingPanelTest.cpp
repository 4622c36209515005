// The expanding panel: folded to its title bar with the top edge where the open panel's will be;
// opened once, by a press on the bar or at the first tick in key navigation, and never folded
// again; its items hidden until then; the fold marker's glow under the pointer; the bar on its
// own side in a right-to-left language.
#include <cmath>

#include "ExpandingPanel.h"
#include "KeyCodes.h"
#include "Language.h"
#include "MenuItemButton.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"

namespace {

using menutest::StackHarness;

constexpr int32_t kHebrew = 6;

class ExpandingPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
    }
    void TearDown() override {
        theEngine->language->setLanguage(0);
        setReadingOrderPresets(0);
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
    }
    // A screen with a panel of full height 300 at (x, 0) holding one button, and a button outside.
    void open(float x) {
        screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        outside = new MenuItemButton(L"Outside", L"", -x, -150.0f, 0.0f);
        screen->addItem(outside, true);
        panel = new ExpandingPanel(L"More", true, x, 0.0f, 0.0f, 300.0f, 300.0f);
        screen->addTail(panel);
        member = new MenuItemButton(L"Inside", L"", x, 0.0f, 0.0f);
        screen->addItem(member, false);
        panel->addMember(member);
        h.stack->push(screen);
        h.frame();
    }
    Vector screenOf(const Vector& world) const { return screen->camera->world2screen(world.x, world.y, world.z); }

    StackHarness h;
    MenuScreen* screen = nullptr;
    ExpandingPanel* panel = nullptr;
    MenuItemButton* member = nullptr;
    MenuItemButton* outside = nullptr;
};

TEST_F(ExpandingPanelTest, FoldedItShowsItsBarAndUnfoldsDownwardsKeepingItsTop) {
    open(0.0f);
    EXPECT_FLOAT_EQ(panel->position.y, 125.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->height, 50.0f);
    EXPECT_TRUE(member->bHidden);
    panel->expand();
    EXPECT_FLOAT_EQ(panel->position.y, 0.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->height, 300.0f);
    EXPECT_FLOAT_EQ(panel->position.y + panel->pSkin->height / 2, 150.0f) << "the top edge stays";
    EXPECT_FALSE(member->bHidden);
}

// Pointing alone opens nothing; a press on the bar opens it for good; the first arrow key opens it
// on the next tick.
TEST_F(ExpandingPanelTest, APressOnTheBarOrTheKeysOpenItOnce) {
    open(0.0f);
    const Vector bar = screenOf(Vector(0.0f, 125.0f, 0.0f));
    h.moveMouse(bar);
    h.frames(8);   // 0.125 s
    EXPECT_FALSE(panel->bExpanded) << "hovering opens nothing";
    EXPECT_NEAR(panel->highlight, 0.5, 1e-9) << "the marker glows halfway after an eighth of a second";
    h.click(screenOf(Vector(0.0f, -150.0f, 0.0f)));
    EXPECT_FALSE(panel->bExpanded) << "a press elsewhere";
    h.click(bar);
    EXPECT_TRUE(panel->bExpanded);
    EXPECT_FALSE(member->bHidden);
    h.moveMouse(screenOf(Vector(0.0f, -220.0f, 0.0f)));
    h.frames(10);
    EXPECT_TRUE(panel->bExpanded) << "it stays open when the pointer leaves";
    h.stack->getTop()->bDone = 1;
    h.frames(2);

    open(0.0f);
    h.tapKey(DIK_UP);
    EXPECT_TRUE(panel->bExpanded) << "the keys open it";
    EXPECT_FALSE(member->bHidden);
    h.tapKey(DIK_UP);
    EXPECT_LE(std::fabs(h.input()->pointerPosition.y - member->getPointerTarget(0).y), 1.0f) << "its item is reached";
}

// In Hebrew the panel stands at -x: a press opens it there, not at +x.
TEST_F(ExpandingPanelTest, AMirroredPanelOpensOnItsOwnSide) {
    struct Case { int32_t language; float pressX; bool open; };
    const Case cases[] = {{kHebrew, -200.0f, true}, {kHebrew, 200.0f, false}, {0, 200.0f, true}, {0, -200.0f, false}};
    for (const Case& c : cases) {
        theEngine->language->setLanguage(c.language);
        open(200.0f);
        h.click(screenOf(Vector(c.pressX, 125.0f, 0.0f)));
        EXPECT_EQ(panel->bExpanded, c.open) << c.language << " " << c.pressX;
        EXPECT_EQ(member->bHidden != 0, !c.open) << c.language << " " << c.pressX;
        h.stack->getTop()->bDone = 1;
        h.frames(2);
    }
}

}  // namespace
