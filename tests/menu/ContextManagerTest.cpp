// The screen stack: finished screens leave (and are deleted when they ask for it), screens hear
// when they become or stop being the top, only the top screen ticks; Escape, its confirmation and
// the fire keys close screens; screens left on the stack are deleted with it.
#include <string>
#include <vector>

#include <algorithm>

#include "ContextManager.h"
#include "DialogScreen.h"
#include "HyperspaceRing.h"
#include "KeyCodes.h"
#include "ManualClock.h"
#include "MenuItemButton.h"
#include "MenuTestSupport.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

// Records every callback it receives as "name event" in a shared log, so a test can compare the
// exact order in which the stack activated, covered, closed and ticked its screens.
class Screen : public Context {
public:
    Screen(std::vector<std::string>* log_, std::string name_) : log(log_), name(std::move(name_)) {}
    // The flag separates a screen's very first activation from its later activations when the
    // screen above it leaves. In deactivate, the flag separates closing from merely being covered
    // by a pushed screen.
    void activate(bool first) override { log->push_back(name + (first ? " activate first" : " activate")); }
    void deactivate(bool closing) override { log->push_back(name + (closing ? " close" : " cover")); }
    void tickFrame() override { log->push_back(name + " tick"); }
    std::vector<std::string>* log;
    std::string name;
};

// Trace: the first tick activates a and ticks it. After b is pushed, the next tick covers a,
// activates b and ticks only b. Once b is done, the next tick closes and pops b, re-activates a,
// and ticks a in that same frame; b gets no further tick.
TEST(ContextManager, RunsTheTopScreenAndDropsFinishedOnes) {
    menutest::MenuFixture fixture(false);
    std::vector<std::string> log;
    ContextManager stack;
    Screen* a = new Screen(&log, "a");
    stack.push(a);
    stack.tickFrame();
    Screen* b = new Screen(&log, "b");
    // With this flag the stack deletes b when it pops it. a never gets it, so a stays the test's
    // concern until the stack itself goes.
    b->bDeleteOnClose = 1;
    stack.push(b);
    stack.tickFrame();
    b->bDone = 1;
    stack.tickFrame();
    EXPECT_EQ(stack.getTop(), a);
    const std::vector<std::string> expected = {"a activate first", "a tick", "a cover", "b activate first", "b tick",
                                               "b close", "a activate", "a tick"};
    EXPECT_EQ(log, expected);
    // A screen is still on the stack, so the stack must not ask to quit.
    EXPECT_FALSE(stack.bQuit);
}

// With no screen to run, one tick is enough to set bQuit, and there is no top.
TEST(ContextManager, EmptyStackTicksNothingAndQuits) {
    menutest::MenuFixture fixture(false);
    ContextManager stack;
    stack.tickFrame();
    EXPECT_EQ(stack.getTop(), nullptr);
    EXPECT_TRUE(stack.bQuit);
}

}  // namespace

namespace {

using menutest::StackHarness;

// A screen that writes what happens to it into a shared log, under its name.
class LoggingScreen : public Context {
public:
    // Unlike Screen, this one defaults to being deleted on close, because most cases want the
    // stack to own it.
    LoggingScreen(std::vector<std::string>* log_, std::string name_, bool deleteOnClose = true)
        : log(log_), name(std::move(name_)) {
        bDeleteOnClose = deleteOnClose ? 1 : 0;
    }
    // The destructor's log entry shows in the log exactly when, and in what order, the stack
    // deletes a screen.
    ~LoggingScreen() override { log->push_back(name + " deleted"); }
    void activate(bool first) override { log->push_back(name + (first ? " activate first" : " activate")); }
    void deactivate(bool closing) override { log->push_back(name + (closing ? " close" : " cover")); }
    std::vector<std::string>* log;
    std::string name;
};

TEST(ScreenStack, ActivationOrderAndClosingRules) {
    struct Case {
        const char* what;
        // run is a plain function pointer, so every case body is a lambda without captures that
        // works only through its two arguments.
        void (*run)(StackHarness& h, std::vector<std::string>& log);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two closed screens over an open one go in one tick",
         [](StackHarness& h, std::vector<std::string>& log) {
             h.stack->push(new LoggingScreen(&log, "a"));
             h.frame();
             auto* b = new LoggingScreen(&log, "b");
             auto* c = new LoggingScreen(&log, "c");
             h.stack->push(b);
             h.stack->push(c);
             h.frame();
             // Both screens finish in the same frame. The expected log shows the top one, c,
             // closed and deleted before b, and a re-activated only after both are gone.
             b->bDone = 1;
             c->bDone = 1;
             h.frame();
         },
         {"a activate first", "a cover", "c activate first", "c close", "c deleted", "b close", "b deleted",
          "a activate"}},
        {"a screen that closes itself and pushes its successor stays beneath it",
         [](StackHarness& h, std::vector<std::string>& log) {
             auto* a = new LoggingScreen(&log, "a");
             h.stack->push(a);
             h.frame();
             // a marks itself done and pushes its successor before the next frame. The stack still
             // treats a as covered beneath b, and closes and deletes a only once b has left.
             a->bDone = 1;
             auto* b = new LoggingScreen(&log, "b");
             h.stack->push(b);
             h.frame();
             b->bDone = 1;
             h.frame();
         },
         {"a activate first", "a cover", "b activate first", "b close", "b deleted", "a close", "a deleted"}},
        {"pushed and closed before any tick: popped without activation",
         [](StackHarness& h, std::vector<std::string>& log) {
             h.stack->push(new LoggingScreen(&log, "a"));
             h.frame();
             auto* b = new LoggingScreen(&log, "b");
             h.stack->push(b);
             // b is done before any frame has run. The expected log goes straight from a's first
             // activation to b's close and deletion, with neither "a cover" nor "b activate".
             b->bDone = 1;
             h.frame();
         },
         {"a activate first", "b close", "b deleted"}},
        {"a screen without delete-on-close is only unlinked",
         [](StackHarness& h, std::vector<std::string>& log) {
             h.stack->push(new LoggingScreen(&log, "a"));
             static LoggingScreen* kept = nullptr;
             kept = new LoggingScreen(&log, "kept", false);
             // kept is pushed over a before the first frame, so only kept is activated then. a
             // gets its first activation only when kept leaves.
             h.stack->push(kept);
             h.frame();
             kept->bDone = 1;
             h.frame();
             // owner is what the stack clears when it unlinks a screen without deleting it. The
             // test then deletes kept itself, so it is destroyed exactly once.
             log.push_back(kept->owner == nullptr ? "kept unlinked" : "kept still linked");
             delete kept;
         },
         {"kept activate first", "kept close", "a activate first", "kept unlinked", "kept deleted"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        {
            StackHarness h(false);
            c.run(h, log);
            // In every case the stack asks to quit exactly when it has no top screen left.
            EXPECT_EQ(h.stack->bQuit, h.stack->getTop() == nullptr) << c.what;
        }
        // What the harness's end adds (the stack deleting what is left) is not part of the case.
        log.resize(std::min(log.size(), c.expected.size()));
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

// Screens still on the stack when it goes (shut-down, restart) run their destructors, top first.
TEST(ScreenStack, DeletesTheScreensLeftOnItWhenDestroyed) {
    std::vector<std::string> log;
    {
        StackHarness h(false);
        h.stack->push(new LoggingScreen(&log, "bottom"));
        h.stack->push(new LoggingScreen(&log, "kept", false));
        // The frame activates kept over bottom before the next two screens arrive.
        h.frame();
        auto* closed = new LoggingScreen(&log, "closed beneath");
        h.stack->push(closed);
        h.stack->push(new LoggingScreen(&log, "top"));
        // closed is finished but covered by top, so it stays on the stack. The expected
        // destruction order shows it still there.
        closed->bDone = 1;
        h.frame();
        // Only the entries written while the harness is destroyed are left to compare.
        log.clear();
    }
    // The stack deletes every screen still on it from the top down, including kept, whose
    // delete-on-close flag is off.
    const std::vector<std::string> expected = {"top deleted", "closed beneath deleted", "kept deleted", "bottom deleted"};
    EXPECT_EQ(log, expected);
}

TEST(ScreenStack, ClosingTheLastScreenQuits) {
    StackHarness h(false);
    Context* only = new Context();
    only->bDeleteOnClose = 1;
    h.stack->push(only);
    // The first frame activates the only screen; bQuit stays false while it runs.
    h.frame();
    EXPECT_FALSE(h.stack->bQuit);
    only->bDone = 1;
    h.frame();
    EXPECT_TRUE(h.stack->bQuit);
    EXPECT_EQ(h.stack->getTop(), nullptr);
}

TEST(ScreenStack, EscapeClosesTheTopOnlyOnANewPress) {
    StackHarness h(false);
    Context* bottom = new Context();
    Context* top = new Context();
    top->bDeleteOnClose = bottom->bDeleteOnClose = 1;
    h.stack->push(bottom);
    h.stack->push(top);
    h.frame();
    // With the flag off, a full Escape press leaves the top screen in place.
    top->bCloseOnEscape = 0;
    h.tapKey(DIK_ESCAPE);
    EXPECT_EQ(h.stack->getTop(), top) << "a screen that Escape does not close";
    top->bCloseOnEscape = 1;
    h.holdKey(DIK_ESCAPE);
    // A press takes two frames to take effect: it closes the screen in the first frame and pops it
    // in the second.
    h.frame();
    h.frame();
    EXPECT_EQ(h.stack->getTop(), bottom) << "closed in the frame of the press, popped in the next";
    // Escape is still held, so the new top, bottom, does not close. Only a fresh press counts.
    h.frame();
    EXPECT_EQ(h.stack->getTop(), bottom) << "Escape held down closes nothing more";
    h.releaseKey(DIK_ESCAPE);
}

TEST(ScreenStack, EscapeConfirmationYesClosesBothNoOnlyTheDialog) {
    StackHarness h;
    // Pushes a screen that asks before Escape closes it, runs one frame so that screen is the
    // running top, then presses Escape to raise the question.
    auto setUp = [&]() {
        Context* asking = new Context();
        asking->bDeleteOnClose = 1;
        asking->bConfirmEscape = 1;
        h.stack->push(asking);
        h.frame();
        h.tapKey(DIK_ESCAPE);
        return asking;
    };
    Context* bottom = new Context();
    h.stack->push(bottom);
    Context* asking = setUp();
    auto* dialog = dynamic_cast<DialogScreen*>(h.stack->getTop());
    ASSERT_NE(dialog, nullptr) << "Escape on a confirming screen opens the question";
    EXPECT_EQ(dialog->prev, asking);
    // -1 means the question has not been answered yet.
    EXPECT_EQ(h.stack->escapeAnswer, -1);
    ASSERT_NE(dialog->firstButton, nullptr);
    ASSERT_NE(dialog->secondButton, nullptr);

    // The second button answers NO. Two frames close and pop the dialog, leaving the asking screen
    // on top with escapeAnswer set to 1.
    dialog->secondButton->mouseClick();   // NO
    h.frames(2);
    EXPECT_EQ(h.stack->getTop(), asking);
    EXPECT_EQ(h.stack->escapeAnswer, 1);

    h.tapKey(DIK_ESCAPE);
    dialog = dynamic_cast<DialogScreen*>(h.stack->getTop());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(h.stack->escapeAnswer, -1) << "the new question resets the answer";
    // Escape pressed while the dialog is on top dismisses the dialog without answering YES, so the
    // asking screen stays.
    h.tapKey(DIK_ESCAPE);
    EXPECT_EQ(h.stack->getTop(), asking) << "Escape on the question closes only the question";

    h.tapKey(DIK_ESCAPE);
    dialog = dynamic_cast<DialogScreen*>(h.stack->getTop());
    ASSERT_NE(dialog, nullptr);
    // The first button answers YES. Two frames remove both the dialog and the screen that asked,
    // and the answer goes back to -1.
    dialog->firstButton->mouseClick();   // YES
    h.frames(2);
    EXPECT_EQ(h.stack->getTop(), bottom) << "YES closes the question and the screen that asked";
    EXPECT_EQ(h.stack->escapeAnswer, -1);
}

TEST(ScreenStack, FireClosingScreensCloseOnANewFirePressOrAClick) {
    struct Case { const char* what; int32_t code; bool click; };
    const Case cases[] = {
        {"player 1 fire key", DIK_SPACE, false},
        {"player 2 fire key", DIK_LSHIFT, false},
        {"pad 1 fire", 256 + KeyCodes::JOY_BUTTON0, false},
        {"pad 2 fire", 304 + KeyCodes::JOY_BUTTON0, false},
        {"mouse press", 0, true},
    };
    for (const Case& c : cases) {
        StackHarness h(false);
        Context* bottom = new Context();
        Context* splash = new Context();
        splash->bCloseOnKeys = 1;
        splash->bDeleteOnClose = 1;
        h.stack->push(bottom);
        h.stack->push(splash);
        h.frame();
        // A held key that is not a fire key must leave the splash open.
        h.holdKey(DIK_A);
        h.frame();
        EXPECT_EQ(h.stack->getTop(), splash) << c.what << ": another key";
        // The click position is arbitrary; any mouse press closes the screen.
        if (c.click) h.click(Vector(100.0f, 100.0f, 0.0f));
        else h.tapKey(c.code);
        h.frame();
        EXPECT_EQ(h.stack->getTop(), bottom) << c.what;
    }
}

// A player who rebinds fire closes splash screens with the new binding, and the old default no
// longer does; a binding outside the key table is ignored.
TEST(ScreenStack, FireClosesWithTheBindingsOfTheSettings) {
    StackHarness h(false);
    GameConfiguration& c = h.app.configuration;
    c.keyFire[0] = DIK_LCONTROL;
    // -5 and KEY_COUNT + 7 lie outside the key table. No press below uses them; they only have to
    // be ignored without harm.
    c.keyFire[1] = -5;
    c.joyFire[0] = 256 + KeyCodes::JOY_BUTTON0 + 3;
    c.joyFire[1] = KeyCodes::KEY_COUNT + 7;
    struct Press { const char* what; int32_t code; bool closes; };
    const Press presses[] = {
        {"the old fire key of player 1", DIK_SPACE, false},
        {"the old fire key of player 2", DIK_LSHIFT, false},
        {"the old fire button of pad 1", 256 + KeyCodes::JOY_BUTTON0, false},
        {"player 1's new fire key", DIK_LCONTROL, true},
        {"pad 1's new fire button", 256 + KeyCodes::JOY_BUTTON0 + 3, true},
    };
    // This screen stays at the bottom, so the stack never empties between splashes.
    h.stack->push(new Context());
    for (const Press& p : presses) {
        Context* splash = new Context();
        splash->bCloseOnKeys = 1;
        splash->bDeleteOnClose = 1;
        h.stack->push(splash);
        // Two frames make the new splash the running top before the key is pressed.
        h.frames(2);
        h.tapKey(p.code);
        h.frame();
        EXPECT_EQ(h.stack->getTop() != splash, p.closes) << p.what;
        // A splash that the press did not close is ended by hand, so each press meets a fresh
        // splash.
        if (h.stack->getTop() == splash) splash->bDone = 1;
        h.frame();
    }
}

TEST(ScreenStack, AFireKeyHeldWhileTheScreenOpensDoesNotCloseIt) {
    StackHarness h(false);
    h.stack->push(new Context());
    h.holdKey(DIK_SPACE);
    h.frame();
    Context* splash = new Context();
    splash->bCloseOnKeys = 1;
    h.stack->push(splash);
    // The fire key was already held when the splash opened, so three frames of holding do not
    // close it.
    h.frames(3);
    EXPECT_EQ(h.stack->getTop(), splash);
    h.releaseKey(DIK_SPACE);
    h.frame();
    h.tapKey(DIK_SPACE);
    // The test accepts either outcome: the splash is marked done, or it has already left the
    // stack.
    EXPECT_TRUE(splash->bDone != 0 || h.stack->getTop() != splash);
    h.frame();   // the closed splash leaves the stack
    ASSERT_NE(h.stack->getTop(), splash);
    // The splash never got bDeleteOnClose, so the stack only unlinks it and the test destroys it.
    splash->destroy();   // a screen not deleted on close belongs to whoever made it
}

TEST(ScreenStack, ANewTopOpensTheWipe) {
    StackHarness h(false);
    h.stack->push(new Context());
    h.frame();
    h.stack->hyperspaceRing->targetProgress = 1.0f;
    h.frame();
    // With the same top screen, the target set by hand survives a frame.
    EXPECT_EQ(h.stack->hyperspaceRing->targetProgress, 1.0f);
    h.stack->push(new Context());
    h.frame();
    // A new top screen resets the wipe's target to 0.
    EXPECT_EQ(h.stack->hyperspaceRing->targetProgress, 0.0f);
}

}  // namespace

namespace {

// The frame-rate corner: it takes the engine's rate when first drawn and then at most every eighth
// of a second; the setting and a screen that hides it both keep it from being taken (and drawn).
TEST(ScreenStack, TheFrameRateIsTakenAfreshEveryEighthOfASecondWhenShown) {
    struct Case { const char* what; bool showFps; bool hidden; float shown[3]; };
    // Rates 50, 40, 30 at the clock times 0.01, 0.12 and 0.14 s.
    const Case cases[] = {
        {"shown", true, false, {50.0f, 50.0f, 30.0f}},
        {"the setting off", false, false, {0.0f, 0.0f, 0.0f}},
        {"a screen that hides it", true, true, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        StackHarness h(false);
        qeltest::ManualClock clock;
        h.app.configuration.bShowFps = c.showFps ? 1 : 0;
        Context* screen = new Context();
        screen->bHideFrameRate = c.hidden ? 1 : 0;
        h.stack->push(screen);
        // The first frame makes the screen the running top before any rendering with the clock
        // set.
        h.frame();
        const double times[] = {0.01, 0.12, 0.14};
        const double rates[] = {50.0, 40.0, 30.0};
        for (int32_t i = 0; i < 3; ++i) {
            clock.setTime(times[i]);
            theEngine->fps = rates[i];
            // Trace for "shown": at 0.01 s the first draw takes 50. At 0.12 s only 0.11 s have
            // passed, less than an eighth, so 50 stays. At 0.14 s, 0.13 s have passed, so 30 is
            // taken. When the setting is off or the screen hides the rate, no value is ever taken
            // and it stays 0.
            h.stack->render();
            EXPECT_FLOAT_EQ(h.stack->shownFrameRate, c.shown[i]) << c.what << " at " << times[i] << " s";
        }
    }
}

}  // namespace
