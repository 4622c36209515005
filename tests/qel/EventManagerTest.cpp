// Pointer event dispatch over whole frames: hover, capture on the primary press, click within
// 2 units, held, key and move events, Tab cycling through stacked objects, disabled and destroyed
// objects, and the three delivery stages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "EventManager.h"
#include "MemoryIniFile.h"
#include "PointerEvent.h"
#include "Qel.h"
#include "QelInput.h"
#include "TestSupport.h"

namespace {

class FakeInput : public QelInput {
protected:
    double now() override { return 0.0; }
    double frameDelta() override { return 1.0 / 64.0; }
    void warpMouse(int32_t, int32_t) override {}
    void hideSystemCursor() override {}
};

// An object that is hit when told so and records the events it receives as "name:type".
class Target : public QelBase {
public:
    Target(const std::string& name_, std::vector<std::string>* log_) : name(name_), log(log_) {}
    bool isHit() override { return hit; }
    // Logs the event, keeps the other object of each CAPTURE_LOST and returns takes. Returning
    // false lets the event bubble to ancestors, as the delivery test shows.
    bool onEvent(PointerEvent* e) override {
        log->push_back(name + ":" + std::to_string(e->type));
        if (e->type == PointerEvent::CAPTURE_LOST) lostTo.push_back(e->other);
        return takes;
    }
    bool onPreviewEvent(PointerEvent* e) override {
        // Logs only when previews is set. Returning true stops the event before the target sees
        // it.
        if (previews) log->push_back(name + ":preview" + std::to_string(e->type));
        return previews;
    }
    bool onBubbleEvent(PointerEvent* e) override {
        // Always logs and returns false, so bubbling goes on to further ancestors.
        log->push_back(name + ":bubble" + std::to_string(e->type));
        return false;
    }
    std::string name;
    std::vector<std::string>* log;
    // hit drives isHit, takes is what onEvent returns and previews is what onPreviewEvent returns.
    // The tests flip them between frames.
    bool hit = true;
    bool takes = true;
    bool previews = false;
    // The other object of each CAPTURE_LOST received; it is null when the capture went to nothing.
    std::vector<QelBase*> lostTo;
};

SDL_Event keyDown(int32_t scancode, bool down = true) {
    SDL_Event e;
    // Zeroed so that every field except type and scancode is 0.
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    std::memcpy(&e.key.keysym.scancode, &scancode, sizeof scancode);   // any value, as raw bytes
    return e;
}

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Joystick tracking is turned off before the input is made.
        theEngine->userConfig->setBool(L"QelInput", L"bTrackJoystick", false);
        manager = new EventManager();
        // The manager and the input are registered in theEngine. TearDown unregisters each one
        // before deleting it.
        theEngine->eventManager = manager;
        input = new FakeInput();
        theEngine->input = input;
        input->initAfterGraphics();
        root = new QelBase();
        button = new Target("button", &log);
        root->addChild(button);
    }
    void TearDown() override {
        delete root;
        theEngine->input = nullptr;
        delete input;
        theEngine->eventManager = nullptr;
        delete manager;
    }
    // One ticking frame: input update, then the dispatch; returns the events of the frame.
    std::vector<std::string> frame() {
        log.clear();
        // frameCount advances, then the input updates, then the dispatch runs. Clearing log first
        // means the return holds only this frame's events.
        ++theEngine->frameCount;
        input->update();
        manager->dispatch(root);
        return log;
    }
    using Events = std::vector<std::string>;

    qeltest::BareEngine engine;
    EventManager* manager = nullptr;
    FakeInput* input = nullptr;
    QelBase* root = nullptr;
    Target* button = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(EventManagerTest, PressHoldMoveAndReleaseGiveCaptureHeldAndClick) {
    // Pointer moves between press and release (window pixels, wheel notches) -> click or not.
    struct Case { int32_t dx, dy, notches; bool click; };
    // (1, 1) still clicks. Moving 2 across, 3 down or turning the wheel one notch makes the
    // release give no click.
    const Case cases[] = {{0, 0, 0, true}, {1, 1, 0, true}, {2, 0, 0, false}, {0, 3, 0, false}, {0, 0, 1, false}};
    for (const Case& c : cases) {
        // The pointer is parked and a frame is run so the hover is settled before the press.
        input->handleMouseMotion(300, 200);
        frame();
        // Clears the capture kept from the previous case, so the press logs type 3 again.
        manager->setCapture(nullptr);
        input->handleMouseButtonDown(300, 200, 0);
        // The press frame logs types 3 and 5, and each held frame after it logs 5.
        EXPECT_EQ(frame(), Events({"button:3", "button:5"}));
        EXPECT_TRUE(button->isCaptured());
        EXPECT_TRUE(button->isUnderMouse());
        EXPECT_EQ(frame(), Events({"button:5"}));
        if (c.dx || c.dy) input->handleMouseMotion(300 + c.dx, 200 + c.dy);
        if (c.notches) input->handleMouseWheel(c.notches * QelInput::WHEEL_NOTCH);
        const bool moved = c.dx || c.dy || c.notches;
        // A move or a wheel turn adds a type 7 before the 5.
        EXPECT_EQ(frame(), moved ? Events({"button:7", "button:5"}) : Events({"button:5"}))
            << c.dx << "," << c.dy << "," << c.notches;
        input->handleMouseButtonUp(300 + c.dx, 200 + c.dy, 0);
        // With c.click the release frame logs a single type 4; otherwise it logs nothing.
        EXPECT_EQ(frame(), c.click ? Events({"button:4"}) : Events()) << c.dx << "," << c.dy << "," << c.notches;
        EXPECT_TRUE(button->isCaptured());   // the capture stays after the release
        // One more frame so the next case starts from a settled state.
        frame();
    }
}

TEST_F(EventManagerTest, PressingOnEmptySpaceReleasesTheCapture) {
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    input->handleMouseButtonUp(10, 10, 0);
    frame();
    // The first press and release captured the button. Now it is not hit, so the next press lands
    // on empty space.
    button->hit = false;
    input->handleMouseButtonDown(20, 20, 0);
    // The button gets type 2 with other null, which lostTo shows as a capture lost to nothing. The
    // manager then holds no capture.
    EXPECT_EQ(frame(), Events({"button:2"}));
    ASSERT_EQ(button->lostTo.size(), 1u);
    EXPECT_EQ(button->lostTo[0], nullptr);
    EXPECT_EQ(manager->getCaptureObject(), nullptr);
}

TEST_F(EventManagerTest, CaptureMovesFromOneObjectToAnother) {
    Target* other = new Target("other", &log);
    root->addChild(other);
    // Not hit at first, so the first press captures the button.
    other->hit = false;
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    input->handleMouseButtonUp(10, 10, 0);
    frame();
    other->hit = true;   // now on top of the button
    input->handleMouseButtonDown(10, 10, 0);
    // In one frame the button is told it lost the capture to other, and then other gets types 3
    // and 5.
    EXPECT_EQ(frame(), Events({"button:2", "other:3", "other:5"}));
    ASSERT_EQ(button->lostTo.size(), 1u);
    EXPECT_EQ(button->lostTo[0], other);
}

TEST_F(EventManagerTest, DisabledOrInactiveCapturedObjectsLoseTheCapture) {
    for (int variant = 0; variant < 2; ++variant) {
        input->handleMouseButtonDown(10, 10, 0);
        frame();
        input->handleMouseButtonUp(10, 10, 0);
        frame();
        ASSERT_TRUE(button->isCaptured()) << variant;
        // A disabled target's own handler is skipped; the skip-marked one still hears it.
        if (variant == 0) button->bDisabled = 1;
        else button->bInactive = 1;
        // Variant 0 disables the button, so its handler is skipped and nothing logs. Variant 1
        // makes it inactive, and it logs type 2. Both lose the capture.
        EXPECT_EQ(frame(), variant == 0 ? Events() : Events({"button:2"})) << variant;
        EXPECT_FALSE(button->isCaptured()) << variant;
        // The flags are cleared and a frame is run so the next variant starts with the button
        // enabled.
        button->bDisabled = 0;
        button->bInactive = 0;
        frame();
    }
}

TEST_F(EventManagerTest, HeldKeyRepeatsKeyEventsToTheCapturedObject) {
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    input->handleMouseButtonUp(10, 10, 0);
    frame();
    input->handleEvent(keyDown(SDL_SCANCODE_SPACE));
    std::vector<int> keyFrames;
    for (int f = 1; f <= 24; ++f)
        for (const std::string& e : frame())
            if (e == "button:6") keyFrames.push_back(f);
    // At 1/64 s per frame, the key event comes on the press frame, again at frame 17 (16 frames or
    // 0.25 s later) and then at frame 24, 7 frames after that.
    EXPECT_EQ(keyFrames, std::vector<int>({1, 17, 24}));
    input->handleEvent(keyDown(SDL_SCANCODE_SPACE, false));
    frame();
    // After the key is released, a typed character alone gives one key event.
    input->typedChar = 'x';
    EXPECT_EQ(frame(), Events({"button:6"}));
}

TEST_F(EventManagerTest, TabHoversTheSecondObjectUnderThePointer) {
    Target* top = new Target("top", &log);
    root->addChild(top);
    // top is added last. With both objects hit, the frame makes top the hover object.
    frame();
    EXPECT_EQ(manager->getHoverObject(), top);
    // Tab moves the hover to the next object under the pointer, the button, and the under-mouse
    // flags follow it.
    input->handleEvent(keyDown(SDL_SCANCODE_TAB));
    frame();
    EXPECT_EQ(manager->getHoverObject(), button);
    EXPECT_TRUE(button->isUnderMouse());
    EXPECT_FALSE(top->isUnderMouse());
}

TEST_F(EventManagerTest, WithNothingCapturedEventsGoNowhere) {
    // Nothing is hit, so the press, the release and the key find no object. Three frames stay
    // empty and no capture is taken.
    button->hit = false;
    input->handleMouseButtonDown(10, 10, 0);
    input->handleMouseButtonUp(10, 10, 0);
    input->handleEvent(keyDown(SDL_SCANCODE_A));
    for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(), Events());
    EXPECT_EQ(manager->getCaptureObject(), nullptr);
    manager->dispatch(nullptr);   // no context: nothing is under the pointer
    EXPECT_EQ(manager->getHoverObject(), nullptr);
}

TEST_F(EventManagerTest, DestroyedObjectsLeaveTheLinksEmpty) {
    input->handleMouseButtonDown(10, 10, 0);
    frame();
    ASSERT_EQ(manager->getCaptureObject(), button);
    ASSERT_EQ(manager->getHoverObject(), button);
    // destroy alone must clear both links in the manager, so the next frame sends nothing to the
    // destroyed object.
    button->destroy();
    button = nullptr;
    EXPECT_EQ(manager->getCaptureObject(), nullptr);
    EXPECT_EQ(manager->getHoverObject(), nullptr);
    EXPECT_EQ(frame(), Events());
}

TEST_F(EventManagerTest, DeliveryStagesPreviewTargetBubble) {
    Target* parent = new Target("parent", &log);
    Target* child = new Target("child", &log);
    root->addChild(parent);
    parent->addChild(child);
    PointerEvent event;
    event.type = PointerEvent::KEY;

    // The child declines the key, so it bubbles to the parent. The event is stamped with the child
    // as target and the manager as dispatcher.
    child->takes = false;
    manager->sendEvent(&event, child);
    EXPECT_EQ(log, Events({"child:6", "parent:bubble6"}));
    EXPECT_EQ(event.target, child);
    EXPECT_EQ(event.dispatcher, manager);

    log.clear();
    parent->previews = true;   // the ancestor consumes it before the target sees it
    manager->sendEvent(&event, child);
    EXPECT_EQ(log, Events({"parent:preview6"}));

    log.clear();
    parent->previews = false;
    child->bDisabled = 1;   // a disabled target is skipped, its parent still bubbles
    manager->sendEvent(&event, child);
    EXPECT_EQ(log, Events({"parent:bubble6"}));

    log.clear();
    // With no target, nothing is logged at all.
    manager->sendEvent(&event, nullptr);
    EXPECT_EQ(log, Events());
}
