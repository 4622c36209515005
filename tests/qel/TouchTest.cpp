// Pointer touches driven through the input object's mouse handlers: the press, held and release
// flags over frames, drags, moves within one frame, speed, the touch-list queries and the
// synthetic click.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelInput.h"
#include "TestSupport.h"
#include "Touch.h"

namespace {

// The input reads time from the clock field and takes a fixed frame delta of 0.01, so each test
// sets time by hand. Mouse warping and cursor hiding do nothing.
class ClockedInput : public QelInput {
public:
    double clock = 0.0;

protected:
    double now() override { return clock; }
    double frameDelta() override { return 0.01; }
    void warpMouse(int32_t, int32_t) override {}
    void hideSystemCursor() override {}
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        theEngine->userConfig->setBool(L"QelInput", L"bTrackJoystick", false);
        input = new ClockedInput();
        theEngine->input = input;
        input->initAfterGraphics();
    }
    void TearDown() override {
        // The engine pointer is cleared before the input is deleted, so the engine never points at
        // a freed object.
        theEngine->input = nullptr;
        delete input;
    }
    // One frame: the frame number and the clock both advance, then the input updates.
    void frame() {
        ++theEngine->frameCount;
        input->clock += 0.01;
        input->update();
    }
    // "d" down, "p" pressed, "u" up, "-" no touch.
    std::string flags() const {
        const Touch* t = input->getTouch(0);
        if (!t) return "-";
        std::string s;
        if (t->down) s += "d";
        if (t->pressed) s += "p";
        if (t->up) s += "u";
        return s;
    }

    // The engine member exists from construction, before SetUp, until after TearDown.
    qeltest::BareEngine engine;
    ClockedInput* input = nullptr;
};

}  // namespace

TEST_F(TouchTest, ClickWithoutMovement) {
    input->handleMouseButtonDown(100, 200, 0);
    const Touch* t = input->getTouch(0);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tag, 0);
    // A press is credited to the next frame, the one the following update runs.
    EXPECT_EQ(t->pressFrame, theEngine->frameCount + 1);
    std::vector<std::string> seen;
    for (int f = 0; f < 4; ++f) {
        if (f == 2) input->handleMouseButtonUp(100, 200, 0);
        frame();
        seen.push_back(flags());
        if (f == 0) {
            EXPECT_TRUE(input->isButtonDown(0));
            EXPECT_TRUE(input->isAnyButtonDown());
            // The screen position turns the window y over as 480 - y, so 200 becomes 280.
            EXPECT_EQ(input->getTouch(0)->screenStart, Vector(100.0f, 280.0f, 0.0f));
        }
        if (f == 2) {
            EXPECT_FALSE(input->getTouch(0)->dragged);
            EXPECT_TRUE(input->isButtonUp(0));
            EXPECT_TRUE(input->isAnyButtonUp());
            // After the release the touch's tag is -1.
            EXPECT_EQ(input->getTouch(0)->tag, -1);
        }
    }
    // Frame 0 is down and pressed, frame 1 is only held, the release before frame 2 shows up, and
    // by frame 3 the touch is gone.
    EXPECT_EQ(seen, std::vector<std::string>({"dp", "p", "u", "-"}));
}

TEST_F(TouchTest, PressAndReleaseInOneFrame) {
    input->handleMouseButtonDown(10, 10, 0);
    input->handleMouseButtonUp(10, 10, 0);
    std::vector<std::string> seen;
    for (int f = 0; f < 3; ++f) {
        frame();
        seen.push_back(flags());
    }
    // A release in the press's own frame still shows the press for one frame, then the release in
    // the next.
    EXPECT_EQ(seen, std::vector<std::string>({"dp", "u", "-"}));
}

TEST_F(TouchTest, DraggingFurtherThan20UnitsStaysDragged) {
    struct Case { int32_t dx; bool dragged; };
    // 20 units is not yet a drag and 21 is. Moving back to the start does not clear the flag.
    const Case cases[] = {{20, false}, {21, true}};
    for (const Case& c : cases) {
        input->handleMouseButtonDown(100, 100, 0);
        frame();
        frame();   // held from here on
        input->handleMouseMotion(100 + c.dx, 100);
        frame();
        EXPECT_EQ(input->getTouch(0)->dragged, c.dragged) << c.dx;
        input->handleMouseMotion(100, 100);
        frame();
        EXPECT_EQ(input->getTouch(0)->dragged, c.dragged) << c.dx;
        input->handleMouseButtonUp(100, 100, 0);
        frame();
        frame();
    }
}

TEST_F(TouchTest, MovesWithinOneFrameMeasureFromTheFramesFirstPosition) {
    input->handleMouseButtonDown(100, 100, 0);
    frame();
    input->clock = 1.0;
    input->handleMouseMotion(110, 100);
    input->clock = 1.5;
    input->handleMouseMotion(140, 100);
    const Touch* t = input->getTouch(0);
    // Both moves fall in one frame, so the previous position stays at the press position and not
    // at the first move's 110.
    EXPECT_EQ(t->previousPosition, Vector(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(t->position, Vector(140.0f, 100.0f, 0.0f));
    EXPECT_DOUBLE_EQ(t->previousTime, 0.0);   // the press's time
    EXPECT_DOUBLE_EQ(t->time, 1.5);
    // The update runs without frame(), so the clock stays at 1.5.
    ++theEngine->frameCount;
    input->update();
    // 40 units over 1.5 seconds.
    EXPECT_NEAR(t->velocity.x, 40.0 / 1.5, 1e-3);
    EXPECT_EQ(t->velocity.y, 0.0f);
    EXPECT_EQ(t->screenDelta, Vector(40.0f, 0.0f, 0.0f));
}

TEST_F(TouchTest, SlowAndStaleTouchesHaveNoSpeed) {
    input->handleMouseButtonDown(100, 100, 0);
    frame();
    input->clock = 10.0;
    // 5 units over about 10 seconds counts as no movement.
    input->handleMouseMotion(105, 100);   // 5 units in about 10 s: too slow
    frame();
    EXPECT_EQ(input->getTouch(0)->velocity, Vector());
    input->handleMouseMotion(300, 100);   // fast
    // The clock is set back 0.01 before the update. The touch's time must still advance past its
    // previous time.
    input->clock -= 0.01;
    const double before = input->getTouch(0)->previousTime;
    ++theEngine->frameCount;
    input->update();
    const Touch* t = input->getTouch(0);
    EXPECT_GT(t->velocity.x, 10.0f);
    EXPECT_GT(t->time, before);
    // The speed is kept for ten frames and cleared on the eleventh.
    for (int f = 0; f < 10; ++f) frame();
    EXPECT_GT(t->velocity.x, 10.0f);   // ten frames old: still counts
    frame();
    EXPECT_EQ(t->velocity, Vector());
}

TEST_F(TouchTest, RightButtonCreatesNoTouchButItsReleaseEndsTheLeftOne) {
    input->handleMouseButtonDown(10, 10, 1);
    EXPECT_EQ(input->getTouch(0), nullptr);
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    // A release of button 1 ends touch 0 even though button 1 never made a touch.
    input->handleMouseButtonUp(10, 10, 1);
    frame();
    EXPECT_EQ(flags(), "u");
}

TEST_F(TouchTest, AnewPrimaryPressReplacesTheTouch) {
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    // A second primary press while one is held reuses touch 0, moving its start to the new point,
    // instead of adding touch 1.
    input->handleMouseButtonDown(50, 50, 0);
    EXPECT_EQ(input->getTouch(1), nullptr);
    EXPECT_EQ(input->getTouch(0)->startPosition, Vector(50.0f, 50.0f, 0.0f));
}

TEST_F(TouchTest, TouchListQueriesByIndexAndUsage) {
    input->createMouseTouch();
    input->handleMouseButtonDown(10, 10, 0);   // mouse mode: the press clears the list first
    input->createMouseTouch();
    frame();
    ASSERT_NE(input->getTouch(1), nullptr);
    // Every index outside 0 and 1, including both integer extremes, reads as no touch. Setting a
    // handler there must be ignored.
    for (int32_t n : {2, 5, -1, INT32_MIN, INT32_MAX}) {
        EXPECT_EQ(input->getTouch(n), nullptr) << n;
        EXPECT_FALSE(input->isButtonDown(n)) << n;
        EXPECT_FALSE(input->isButtonUp(n)) << n;
        EXPECT_FALSE(input->isButtonPressed(n)) << n;
        EXPECT_EQ(input->getTouchHandler(n), nullptr) << n;
        input->setTouchHandler(n, input->getTouch(0));   // no such touch: nothing happens
    }
    QelBase handler;
    input->setTouchHandler(1, &handler);
    EXPECT_EQ(input->getTouchHandler(1), &handler);
    input->getTouch(0)->usage = 7;
    EXPECT_EQ(input->countTouchesWithUsage(7), 1);
    // Touch 1 still has usage 0.
    EXPECT_EQ(input->countTouchesWithUsage(0), 1);
    // An inactive touch is not counted under any usage.
    input->getTouch(0)->bInactive = 1;
    EXPECT_EQ(input->countTouchesWithUsage(7), 0);
}

TEST_F(TouchTest, SyntheticClickAtThePointerBesideAMouseTouch) {
    input->setMousePosition(200.0f, 120.0f, 0.0f);
    input->handleMouseButtonDown(10, 10, 0);   // enters mouse mode
    input->pointerPosition = Vector(200.0f, 120.0f, 0.0f);
    input->createMouseTouch();
    // The synthetic touch sits beside the mouse touch as touch 1, with tag -1, and is pressed and
    // released in the same frame.
    const Touch* synthetic = input->getTouch(1);
    ASSERT_NE(synthetic, nullptr);
    EXPECT_EQ(synthetic->tag, -1);
    // The pointer's y of 120 becomes 480 - 120 = 360 in window pixels.
    EXPECT_EQ(synthetic->position, Vector(200.0f, 360.0f, 0.0f));   // window pixels, y down
    EXPECT_EQ(synthetic->pressFrame, synthetic->releaseFrame);
    EXPECT_EQ(input->getTouch(0)->tag, 0);
    frame();
    // The synthetic touch is down in the first frame, up in the second, and gone in the third.
    // Meanwhile touch 0 remains pressed.
    EXPECT_TRUE(input->isButtonDown(1));
    EXPECT_EQ(synthetic->screenPosition, Vector(200.0f, 120.0f, 0.0f));
    frame();
    EXPECT_TRUE(input->isButtonUp(1));
    frame();
    EXPECT_EQ(input->getTouch(1), nullptr);
    EXPECT_TRUE(input->isButtonPressed(0));
}

TEST_F(TouchTest, InKeyboardModeThePointerFollowsTheFirstTouch) {
    // With no mouse press the input is in mode 2. The pointer then follows touch 0, turning its y
    // of 80 into 480 - 80 = 400.
    input->createMouseTouch();
    input->getTouch(0)->position = Vector(80.0f, 80.0f, 0.0f);
    frame();
    EXPECT_EQ(input->inputMode, 2);
    EXPECT_EQ(input->pointerPosition, Vector(80.0f, 400.0f, 0.0f));
}
