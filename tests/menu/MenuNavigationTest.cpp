// Key and pad navigation of menu screens: arrows and pad directions move the pointer to the best
// target, Return or the pad's first button clicks there, the pad's second button goes back, the
// mouse takes over again once it moves; the scoring rule and its edges.
#include <cmath>
#include <vector>

#include "KeyCodes.h"
#include "MenuItemButton.h"
#include "MenuScreen.h"
#include "MenuTestSupport.h"
#include "NavigationEntry.h"

namespace {

using menutest::StackHarness;

// The pointer reaches a target through whole window pixels.
testing::AssertionResult onTarget(const Vector& pointer, const Vector& target) {
    // Each axis may be off by up to 1: a target at (10.4, 20.6) is met by a pointer at (10, 21).
    // On failure the message prints both points.
    if (std::fabs(pointer.x - target.x) <= 1.0f && std::fabs(pointer.y - target.y) <= 1.0f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "pointer at (" << pointer.x << ", " << pointer.y << "), target at (" << target.x
                                       << ", " << target.y << ")";
}

// A navigable with fixed targets in pointer coordinates.
class Targets : public SelectableRenderable {
public:
    explicit Targets(std::vector<Vector> points_) : points(std::move(points_)) {}
    Vector getPointerTarget(int32_t index) override {
        // An index past the end of points gives kNoTarget, so a Targets with n points offers
        // targets 0 to n - 1.
        return index < static_cast<int32_t>(points.size()) ? points[static_cast<size_t>(index)] : kNoTarget;
    }
    std::vector<Vector> points;
};

// A screen with a column of three buttons and one to the right of the middle one.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
        screen = new MenuScreen();
        screen->bDeleteOnClose = 1;
        for (int32_t i = 0; i < 3; ++i) {
            // The rows sit 50 units apart at y 0, -50 and -100, so down from one row reaches the
            // next.
            column[i] = new MenuItemButton(L"row", L"", 0.0f, -50.0f * static_cast<float>(i), 0.0f);
            screen->addItem(column[i], i == 0);
        }
        // The side button shares the middle row's y at x 300, so right from the middle row reaches
        // it and left brings the pointer back.
        side = new MenuItemButton(L"side", L"", 300.0f, -50.0f, 0.0f);
        side->setWidth(160);
        screen->addItem(side, false);
        h.stack->push(screen);
        h.frame();
    }
    void TearDown() override {
        // Tests here switch to mode 2, and the globals outlive the fixture, so they are put back
        // to mouse mode with no change recorded.
        MENU_NAVIGATION_MODE = 1;
        MENU_NAVIGATION_MODE_FRAME = -1;
    }
    Vector pointer() const { return h.input()->pointerPosition; }
    Vector target(MenuItemButton* b) const { return b->getPointerTarget(0); }
    // Puts the pointer on a target by key navigation from wherever it is.
    void pointAt(MenuItemButton* b) {
        // The pointer is placed on the target by a mouse move, and three frames let it settle
        // before any key is used.
        h.moveMouse(target(b));
        h.frames(3);
    }

    StackHarness h;
    MenuScreen* screen = nullptr;
    MenuItemButton* column[3] = {};
    MenuItemButton* side = nullptr;
};

TEST_F(NavigationTest, ArrowsAndBothPadsMoveThePointerFromTargetToTarget) {
    struct Signals { const char* what; int32_t up, down, left, right; };
    // Each source gives the codes of the four directions: the arrow keys, and the pad directions
    // with 256 added for pad 1 and 304 for pad 2.
    const Signals sources[] = {
        {"keyboard", DIK_UP, DIK_DOWN, DIK_LEFT, DIK_RIGHT},
        {"pad 1", 256 + KeyCodes::JOY_UP, 256 + KeyCodes::JOY_DOWN, 256 + KeyCodes::JOY_LEFT, 256 + KeyCodes::JOY_RIGHT},
        {"pad 2", 304 + KeyCodes::JOY_UP, 304 + KeyCodes::JOY_DOWN, 304 + KeyCodes::JOY_LEFT, 304 + KeyCodes::JOY_RIGHT},
    };
    for (const Signals& s : sources) {
        pointAt(column[0]);
        struct Step { int32_t code; MenuItemButton* expected; const char* what; };
        // The steps go down the column, out to the side and back, then to both ends. At each end a
        // further press the same way leaves the pointer on the last target.
        const Step steps[] = {
            {s.down, column[1], "down to the second row"},
            {s.right, side, "right to the side button"},
            {s.left, column[1], "left back to the column"},
            {s.down, column[2], "down to the last row"},
            {s.down, column[2], "down on the lowest target stays"},
            {s.up, column[1], "up"},
            {s.up, column[0], "up to the first row"},
            {s.up, column[0], "up on the highest target stays"},
        };
        for (const Step& step : steps) {
            h.tapKey(step.code);
            h.frame();   // a new press in the frame after a mode change is not handled
            // Every step must leave the mode at 2, key navigation, with the pointer within a pixel
            // of the expected target.
            EXPECT_EQ(MENU_NAVIGATION_MODE, 2) << s.what << ": " << step.what;
            EXPECT_TRUE(onTarget(pointer(), target(step.expected))) << s.what << ": " << step.what;
        }
    }
}

TEST_F(NavigationTest, SelectClicksAtThePointerOncePerPressAndRelease) {
    struct Case { const char* what; int32_t code; };
    // Select is Return, or button 0 of either pad with the same offsets as the directions.
    const Case cases[] = {{"Return", DIK_RETURN}, {"pad 1", 256 + KeyCodes::JOY_BUTTON0}, {"pad 2", 304 + KeyCodes::JOY_BUTTON0}};
    for (const Case& c : cases) {
        pointAt(column[0]);
        // Down moves the pointer from the first row to column[1], the button the select must
        // click.
        h.tapKey(DIK_DOWN);
        h.frame();
        h.holdKey(c.code);
        h.frame();
        EXPECT_FALSE(column[1]->bClicked) << c.what << ": nothing on the press";
        h.releaseKey(c.code);
        // The click is looked for over five frames after the release. There must be exactly one on
        // column[1] and none on the others, and takeClicked clears all three for the next case.
        int32_t clicks = 0, others = 0;
        for (int32_t f = 0; f < 5; ++f) {
            h.frame();
            clicks += column[1]->takeClicked() ? 1 : 0;
            others += (column[0]->takeClicked() ? 1 : 0) + (column[2]->takeClicked() ? 1 : 0);
        }
        EXPECT_EQ(clicks, 1) << c.what;
        EXPECT_EQ(others, 0) << c.what;
    }
}

TEST_F(NavigationTest, AReturnHeldWhileTheScreenOpensDoesNotClickOnIt) {
    pointAt(column[0]);
    h.tapKey(DIK_DOWN);
    h.frame();
    // Return is pressed over column[1] of the old screen, and the new screen is pushed while it is
    // down. Its release must click neither the new button nor the one the press began on.
    h.holdKey(DIK_RETURN);
    h.frame();
    MenuScreen* next = new MenuScreen();
    next->bDeleteOnClose = 1;
    auto* button = new MenuItemButton(L"next", L"", 0.0f, -50.0f, 0.0f);
    next->addItem(button, true);
    h.stack->push(next);
    h.frames(2);
    h.releaseKey(DIK_RETURN);
    h.frames(3);
    EXPECT_FALSE(button->takeClicked());
    EXPECT_FALSE(column[1]->takeClicked());
}

TEST_F(NavigationTest, TheMouseTakesOverWhenItMovesMoreThanTwoPixels) {
    pointAt(column[0]);
    h.tapKey(DIK_DOWN);
    h.frame();
    ASSERT_EQ(MENU_NAVIGATION_MODE, 2);
    const Vector at = pointer();
    // A move of 2 pixels in x keeps key navigation. Adding 3 in y goes past two pixels and hands
    // control back to the mouse, mode 1.
    h.moveMouse(at + Vector(2.0f, 0.0f, 0.0f));
    h.frame();
    EXPECT_EQ(MENU_NAVIGATION_MODE, 2) << "two pixels: still key navigation";
    h.moveMouse(at + Vector(2.0f, 3.0f, 0.0f));
    h.frame();
    EXPECT_EQ(MENU_NAVIGATION_MODE, 1);
}

TEST_F(NavigationTest, ThePadsSecondButtonGoesBackUnlessTheScreenConfirms) {
    screen->bConfirmEscape = 1;
    // With bConfirmEscape set, button 0 + 1 of pad 1 leaves the screen on top. Once it is cleared,
    // the same button on pad 2 either quits the stack or takes the screen off the top, and either
    // counts as going back.
    h.tapKey(256 + KeyCodes::JOY_BUTTON0 + 1);
    EXPECT_EQ(h.stack->getTop(), screen);
    screen->bConfirmEscape = 0;
    h.tapKey(304 + KeyCodes::JOY_BUTTON0 + 1);
    EXPECT_TRUE(h.stack->bQuit || h.stack->getTop() != screen);
}

TEST_F(NavigationTest, KeysAreIgnoredInTheFrameAfterAModeChange) {
    pointAt(column[0]);
    setMenuNavigationMode(2);   // this frame
    // The down key is held through the frame after the recorded change, so it is dropped and the
    // pointer stays on column[0]. A fresh tap after the release then moves it to column[1].
    h.holdKey(DIK_DOWN);
    h.frame();   // the frame after the change: the press is not handled
    EXPECT_TRUE(onTarget(pointer(), target(column[0])));
    h.releaseKey(DIK_DOWN);
    h.frame();
    h.tapKey(DIK_DOWN);
    EXPECT_TRUE(onTarget(pointer(), target(column[1])));
}

TEST_F(NavigationTest, ANavigableDestroyedWhileTheScreenLivesLeavesTheList) {
    pointAt(column[0]);
    const uint32_t before = screen->navigationList.getCount();
    // column[1] is destroyed while the screen lives. Down from column[0] then goes to column[2],
    // and the navigation list shrinks by exactly one.
    column[1]->destroy();
    h.tapKey(DIK_DOWN);
    EXPECT_TRUE(onTarget(pointer(), target(column[2])));
    EXPECT_EQ(screen->navigationList.getCount(), before - 1);
}

TEST(MenuNavigation, ScoresFavourStraightAheadAndNear) {
    struct Case { int32_t direction; Vector to; float score; };
    const Vector from(100.0f, 100.0f, 0.0f);
    // From (100, 100) the straight-ahead scores equal 256 over the distance: up 100 units gives
    // 2.56, and left 50 units gives 5.12. The same distance behind gives the negative, a target
    // square to the side gives 0, and the unknown direction 7 also gives 0.
    const Case cases[] = {
        {MenuScreen::NAV_UP, {100, 200, 0}, 2.56f},
        {MenuScreen::NAV_DOWN, {100, 0, 0}, 2.56f},
        {MenuScreen::NAV_LEFT, {50, 100, 0}, 5.12f},
        {MenuScreen::NAV_RIGHT, {150, 100, 0}, 5.12f},
        {MenuScreen::NAV_UP, {100, 0, 0}, -2.56f},            // behind
        {MenuScreen::NAV_RIGHT, {100, 150, 0}, 0.0f},         // square to the side
        {MenuScreen::NAV_UP, {100, 103, 0}, -1.0f},           // closer than 4 pixels: never
        {MenuScreen::NAV_NEAREST, {100, 103, 0}, 256.0f / 3.0f},
        {MenuScreen::NAV_NEAREST, {100, 100.5f, 0}, 256.0f},  // closer than 1 pixel
        {7, {100, 200, 0}, 0.0f},                             // no such direction
    };
    for (const Case& c : cases)
        EXPECT_NEAR(MenuScreen::scoreNavigationTarget(c.direction, from, c.to), c.score, 1e-4)
            << c.direction << " to " << c.to.x << "," << c.to.y;
}

TEST(MenuNavigation, TargetsOutsideTheScreenAndTiesFollowTheRules) {
    StackHarness h(false);
    MenuScreen* screen = new MenuScreen();
    h.stack->push(screen);
    const Vector from(400.0f, 240.0f, 0.0f);
    // x = W and y = 0 are outside; x = 0 and y = H count.
    auto* edges = new Targets({{800.0f, 240.0f, 0.0f}, {400.0f, 0.0f, 0.0f}});
    screen->addItem(edges, false);
    // navigate works from the centre (400, 240). It returns its starting point unchanged when no
    // target qualifies.
    EXPECT_EQ(screen->navigate(MenuScreen::NAV_RIGHT, from), from);
    EXPECT_EQ(screen->navigate(MenuScreen::NAV_DOWN, from), from);
    auto* inside = new Targets({{0.0f, 240.0f, 0.0f}, {400.0f, 480.0f, 0.0f}});
    screen->addItem(inside, false);
    // Targets on x = 0 and y = 480 are reachable, and up goes toward the larger y, as in the
    // scores above.
    EXPECT_EQ(screen->navigate(MenuScreen::NAV_LEFT, from), Vector(0.0f, 240.0f, 0.0f));
    EXPECT_EQ(screen->navigate(MenuScreen::NAV_UP, from), Vector(400.0f, 480.0f, 0.0f));
    // Equal scores: the entry added first wins.
    auto* first = new Targets({{500.0f, 300.0f, 0.0f}});
    auto* second = new Targets({{500.0f, 300.0f, 0.0f}});
    screen->addItem(first, false);
    screen->addItem(second, false);
    // second is moved after it was added. (500, 300) and (500, 180) are both 100 to the right of
    // from and 60 above and below it, so they score the same and the tie goes to first.
    second->points[0] = Vector(500.0f, 180.0f, 0.0f);   // mirror image below: same score going right
    first->bHidden = false;
    const Vector right = screen->navigate(MenuScreen::NAV_RIGHT, from);
    EXPECT_EQ(right, Vector(500.0f, 300.0f, 0.0f));
    first->bHidden = true;   // hidden navigables take no part
    EXPECT_EQ(screen->navigate(MenuScreen::NAV_RIGHT, from), Vector(500.0f, 180.0f, 0.0f));
}

TEST(MenuNavigation, AnArrowOnAScreenWithoutTargetsKeepsThePointer) {
    MENU_NAVIGATION_MODE = 1;
    MENU_NAVIGATION_MODE_FRAME = -1;
    StackHarness h(false);
    // On a screen with no navigables the arrow still switches the mode to key navigation, but the
    // input stays in mouse mode and the pointer does not move.
    h.stack->push(new MenuScreen());
    h.moveMouse(Vector(123.0f, 321.0f, 0.0f));
    h.frames(3);
    const Vector before = h.input()->pointerPosition;
    h.tapKey(DIK_UP);
    EXPECT_EQ(MENU_NAVIGATION_MODE, 2);
    EXPECT_EQ(h.input()->inputMode, QelInput::MODE_MOUSE);
    EXPECT_EQ(h.input()->pointerPosition, before);
    // This test has no fixture TearDown, so the global is reset by hand.
    MENU_NAVIGATION_MODE = 1;
}

TEST(MenuNavigation, ReadingOrderPresets) {
    struct Case { int32_t order; int32_t sign, alignStart, alignEnd, captionStart, captionEnd; };
    // Order 1 negates the sign and swaps the start and end values of order 0. Order 5 runs after
    // order 1 and leaves the order-1 values in place.
    const Case cases[] = {{0, 1, 2, 8, 4, 6}, {1, -1, 8, 2, 6, 4}, {5, -1, 8, 2, 6, 4}};   // 5 changes nothing
    for (const Case& c : cases) {
        setReadingOrderPresets(c.order);
        EXPECT_EQ(READING_SIGN, c.sign) << c.order;
        EXPECT_EQ(READING_SIGN_F, static_cast<float>(c.sign)) << c.order;
        EXPECT_EQ(ALIGN_START, c.alignStart) << c.order;
        EXPECT_EQ(ALIGN_END, c.alignEnd) << c.order;
        // ALIGN_START_VCENTER is ALIGN_START with 16 or-ed in, under either order.
        EXPECT_EQ(ALIGN_START_VCENTER, c.alignStart | 16) << c.order;
        EXPECT_EQ(CAPTION_START, c.captionStart) << c.order;
        EXPECT_EQ(CAPTION_END, c.captionEnd) << c.order;
    }
    // Order 0 is restored so that later tests see its values.
    setReadingOrderPresets(0);
}

}  // namespace
