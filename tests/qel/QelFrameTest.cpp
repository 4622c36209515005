// The engine's frame and modes: focus loss and regain step the mode one frame at a time, mode
// changes pass through every mode between and notify every active object, shutdown refuses them,
// and a request to restart the presentation drops the display.
#include <utility>
#include <vector>

#include "Folders.h"
#include "ManualClock.h"
#include "Qel.h"
#include "QelBase.h"
#include "QelAudio.h"
#include "TestSupport.h"

namespace {

using Step = std::pair<int32_t, int32_t>;

// Records every mode change it hears of.
class ModeProbe : public QelBase {
public:
    void onQELmodeChange(int32_t oldMode, int32_t newMode) override { steps.emplace_back(oldMode, newMode); }
    std::vector<Step> steps;
};

std::string qelFrameLogOf(qeltest::BareEngine& engine) {
    engine.shutDown();
    return qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
}

// The first frame ticks. Each focus change then spends one whole frame on the mode change alone,
// without ticking: OK to INACTIVE on losing focus, and INACTIVE back to OK on regaining it. So
// frameCount stays at 1 until the fourth frame.
TEST(QelFrame, FocusLossAndRegainChangeTheModeWithoutTicking) {
    qeltest::BareEngine engine;
    ModeProbe probe;
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->frameCount, 1);
    theEngine->bHasFocus = false;
    theEngine->frame(nullptr);   // only the mode change
    EXPECT_EQ(theEngine->qelMode, MODE_INACTIVE);
    EXPECT_EQ(theEngine->frameCount, 1);
    // Regaining the focus likewise only changes the mode back to MODE_OK, so frameCount is still 1
    // after this frame.
    theEngine->bHasFocus = true;
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->qelMode, MODE_OK);
    EXPECT_EQ(theEngine->frameCount, 1);
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->frameCount, 2);
    // 3 is MODE_OK and 2 is MODE_INACTIVE, as the qelMode checks above show. The probe heard
    // exactly the two focus changes, in order.
    const std::vector<Step> expected = {{3, 2}, {2, 3}};
    EXPECT_EQ(probe.steps, expected);
}

// An inactive frame ticks only with bTickWhilePaused. With the flag, frameCount goes from 0 to 1,
// since the first frame went to the mode change. Without it, the frame does not tick but still
// lasts at least 0.45 s of real time, as measured by getAbsoluteTime.
TEST(QelFrame, InactiveWindowTicksOnlyWithTickWhilePaused) {
    struct Case {
        bool tickWhilePaused;
        int32_t framesAfter;
        double minimumSeconds;
    };
    const Case cases[] = {{true, 1, 0.0}, {false, 0, 0.45}};
    for (const Case& c : cases) {
        qeltest::BareEngine engine;
        theEngine->bTickWhilePaused = c.tickWhilePaused;
        theEngine->bHasFocus = false;
        // This frame only enters MODE_INACTIVE and does not tick, so the measured frame below
        // starts from frameCount 0.
        theEngine->frame(nullptr);
        ASSERT_EQ(theEngine->qelMode, MODE_INACTIVE);
        const double start = getAbsoluteTime();
        theEngine->frame(nullptr);
        EXPECT_EQ(theEngine->frameCount, c.framesAfter) << c.tickWhilePaused;
        EXPECT_GE(getAbsoluteTime() - start, c.minimumSeconds) << c.tickWhilePaused;
        EXPECT_EQ(theEngine->qelMode, MODE_INACTIVE);
    }
}

// changeQELmode walks one mode at a time and notifies each step. OK to LOST gives 3→2 then 2→1,
// LOST to OK gives the reverse, and asking for the current mode gives no call at all.
TEST(QelFrame, ModeChangesStepThroughEveryModeBetween) {
    struct Case {
        int32_t from, to;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {MODE_OK, MODE_LOST, {{3, 2}, {2, 1}}},
        {MODE_LOST, MODE_OK, {{1, 2}, {2, 3}}},
        {MODE_OK, MODE_OK, {}},
    };
    for (const Case& c : cases) {
        qeltest::BareEngine engine;
        theEngine->qelMode = c.from;
        // The probes are made after qelMode is assigned directly, so only the steps of
        // changeQELmode reach them.
        ModeProbe probe, skipped;
        skipped.objectListLink.bInactive = 1;   // a marked entry of the list of all objects
        theEngine->changeQELmode(c.to);
        EXPECT_EQ(theEngine->qelMode, c.to);
        EXPECT_EQ(probe.steps, c.steps) << c.from << "->" << c.to;
        EXPECT_TRUE(skipped.steps.empty());
    }
}

// A two-step change logs its request line, one line per step and exactly one completion line. find
// equals rfind only when the completion text occurs once. The request line goes on with a time
// after "t=", so only its start is matched.
TEST(QelFrame, ModeChangeLogsEachStepAndOneCompletion) {
    qeltest::BareEngine engine;
    theEngine->changeQELmode(MODE_LOST);
    const std::string log = qelFrameLogOf(engine);
    for (const char* line : {"changeQELmode(): Change request from 3 to 1 (t=", "changeQELmode(): Changing mode from 3 to 2.\n",
                             "changeQELmode(): Changing mode from 2 to 1.\n", "changeQELmode(): Mode change complete.\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("Mode change complete."), log.rfind("Mode change complete."));
}

// While bShuttingDown is set, changeQELmode leaves qelMode at MODE_OK, notifies nobody and logs
// the refusal.
TEST(QelFrame, ShutdownRefusesModeChanges) {
    qeltest::BareEngine engine;
    {
        ModeProbe probe;
        theEngine->bShuttingDown = true;
        theEngine->changeQELmode(MODE_INACTIVE);
        EXPECT_EQ(theEngine->qelMode, MODE_OK);
        EXPECT_TRUE(probe.steps.empty());
        // Cleared inside the block, before the probe goes away and before qelFrameLogOf calls
        // shutDown.
        theEngine->bShuttingDown = false;
    }
    EXPECT_NE(qelFrameLogOf(engine).find("changeQELmode(): Shutdown in progress -- ignoring.\n"), std::string::npos);
}

// In MODE_LOST a frame without the focus changes nothing. Once the focus is back, one frame
// restores the presentation into MODE_INACTIVE and the next reaches MODE_OK. None of these frames
// tick, so frameCount stays 0.
TEST(QelFrame, LostDisplayWaitsForTheFocusThenComesBackInTwoFrames) {
    qeltest::BareEngine engine;
    theEngine->changeQELmode(MODE_LOST);
    theEngine->bHasFocus = false;
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->qelMode, MODE_LOST);
    theEngine->bHasFocus = true;
    theEngine->frame(nullptr);   // presentation restored
    EXPECT_EQ(theEngine->qelMode, MODE_INACTIVE);
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->qelMode, MODE_OK);
    EXPECT_EQ(theEngine->frameCount, 0);
}

// The restart flag costs one frame. That frame drops the mode to MODE_LOST and clears the flag, so
// it happens once, yet it still ticks (frameCount 1), unlike the focus changes.
TEST(QelFrame, PresentationRestartDropsTheDisplayOnce) {
    qeltest::BareEngine engine;
    theEngine->bRestartPresentation = true;
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->qelMode, MODE_LOST);
    EXPECT_FALSE(theEngine->bRestartPresentation);
    EXPECT_EQ(theEngine->frameCount, 1);
}

// Audio is paused in both MODE_INACTIVE and MODE_LOST and resumed only on MODE_OK. The test owns
// the QelAudio it creates and leaves theEngine->audio null when done.
TEST(QelFrame, AudioPausesWhileTheWindowHasNoFocus) {
    qeltest::BareEngine engine;
    theEngine->audio = new QelAudio();
    // Without an open device the pause checks would mean nothing, so the test stops here.
    ASSERT_TRUE(theEngine->audio->bDeviceOpen);
    EXPECT_FALSE(theEngine->audio->bPaused);
    theEngine->changeQELmode(MODE_INACTIVE);
    EXPECT_TRUE(theEngine->audio->bPaused);
    theEngine->changeQELmode(MODE_LOST);
    EXPECT_TRUE(theEngine->audio->bPaused);
    theEngine->changeQELmode(MODE_OK);
    EXPECT_FALSE(theEngine->audio->bPaused);
    delete theEngine->audio;
    theEngine->audio = nullptr;
}

// Two frames run on a hand-set clock starting at 5.0 with a 1/60 s timer. The second frame's delta
// is exactly one timer step. Each frame resets statVertices, so the 99 is gone. Frame time, fps
// and timeWaited all come out positive.
TEST(QelFrame, FrameTimeAndStatistics) {
    qeltest::BareEngine engine;
    // On the hand-set clock every frame is on time, however busy the machine: the real one would
    // let a late frame start the rhythm afresh, with a different step.
    qeltest::ManualClock clock;
    clock.setTime(5.0);
    theEngine->frameTimer.start(1.0 / 60.0);
    theEngine->statVertices = 99;
    theEngine->frame(nullptr);
    theEngine->frame(nullptr);
    EXPECT_EQ(theEngine->statVertices, 0);
    EXPECT_NEAR(theEngine->getFrameDelta(), 1.0 / 60.0, 1e-9);
    EXPECT_GT(theEngine->getFrameTime(), 0.0);
    EXPECT_GT(theEngine->fps, 0.0);
    EXPECT_GT(timeWaited, 0.0);
}

// The name is the user folder, a product prefix and a space, followed by a date, time and clock
// part and ".jpg". The text depends on the current time, so only the prefix, the total length and
// the extension are compared. The sample string only supplies the expected length.
TEST(QelFrame, ScreenshotNameHoldsFolderProductDateAndClock) {
    qeltest::BareEngine engine;
    const std::string name = wideToUtf8(theEngine->getScreenshotName());
    const std::string folder = engine.home().userFolder() + "KR7Vindledemo ";
    ASSERT_EQ(name.substr(0, folder.size()), folder);
    EXPECT_EQ(name.size(), folder.size() + std::string("2024-01-01 10.00.00 0.000.jpg").size()) << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".jpg");
}

}  // namespace
