// The loader's step driver: a quarter of a second of steps per frame, the first frame's single
// step, the yield after the settings step, the pause while another screen covers the loader, the
// progress on its bar, and the hand-over at the end.
#include <vector>

#include "ContextManager.h"
#include "Loader.h"
#include "ManualClock.h"
#include "MenuTestSupport.h"
#include "ProgressBar.h"
#include "ResourceManager.h"

namespace {

using menutest::StackHarness;

// A loader whose steps only take time (on the test's clock) and note their number; one step may
// push a screen over the loader.
class TimedLoader : public Loader {
public:
    TimedLoader(qeltest::ManualClock* clock_, double stepTime_) : clock(clock_), stepTime(stepTime_) {}
    void runStep(int32_t k) override {
        done.push_back(k);
        clock->advance(stepTime);
        if (k == pushAt) theApplication->contextManager->push(cover = new Context());
    }
    qeltest::ManualClock* clock;
    double stepTime;
    std::vector<int32_t> done;
    int32_t pushAt = -1;
    Context* cover = nullptr;
};

class LoaderStepsTest : public ::testing::Test {
protected:
    // One frame; the steps the loader ran in it.
    std::vector<int32_t> frameSteps(TimedLoader* loader) {
        const size_t before = loader->done.size();
        h.frame();
        return std::vector<int32_t>(loader->done.begin() + static_cast<long>(before), loader->done.end());
    }
    StackHarness h;
    qeltest::ManualClock clock;
};

TEST_F(LoaderStepsTest, AQuarterSecondOfStepsPerFrameAndTheFirstFrameRunsStepZeroOnly) {
    auto* loader = new TimedLoader(&clock, 0.1);
    h.stack->push(loader);
    EXPECT_EQ(loader->stepCount, loader->loadStuff(true));
    EXPECT_TRUE(frameSteps(loader).empty()) << "step 0 does no work";
    EXPECT_EQ(loader->step, 1);
    EXPECT_FLOAT_EQ(loader->progressBar->fraction, 1.0f / static_cast<float>(loader->stepCount));
    // Steps of 0.1 s: the run stops at the first step that ends at or after the deadline.
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_FLOAT_EQ(loader->progressBar->fraction, 7.0f / static_cast<float>(loader->stepCount));
}

TEST_F(LoaderStepsTest, ALongStepIsNeverCutAndRunsAloneInItsFrame) {
    auto* loader = new TimedLoader(&clock, 0.6);
    h.stack->push(loader);
    frameSteps(loader);
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{1}));
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{2}));
}

TEST_F(LoaderStepsTest, ACoveringScreenPausesLoadingAndOneStepRunsWhenItCloses) {
    auto* loader = new TimedLoader(&clock, 0.01);
    loader->pushAt = 2;
    h.stack->push(loader);
    frameSteps(loader);
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{1, 2})) << "the push ends the run";
    EXPECT_TRUE(loader->bYield);
    EXPECT_TRUE(frameSteps(loader).empty()) << "covered: not ticked";
    EXPECT_TRUE(frameSteps(loader).empty());
    loader->cover->bDeleteOnClose = 1;
    loader->cover->bDone = 1;
    EXPECT_EQ(frameSteps(loader), (std::vector<int32_t>{3})) << "back on top: exactly one step";
    EXPECT_GT(frameSteps(loader).size(), 1u) << "then full runs again";
}

TEST_F(LoaderStepsTest, TheLastStepHandsOverClosesTheLoaderAndFillsTheBar) {
    auto* loader = new TimedLoader(&clock, 0.05);
    h.stack->push(loader);
    h.frames(2);
    EXPECT_EQ(h.app.postLoaderRuns, 0);
    while (loader->step < loader->stepCount && h.app.postLoaderRuns == 0) h.frame();
    EXPECT_EQ(h.app.postLoaderRuns, 1) << "initPostLoader ran once";
    EXPECT_TRUE(loader->bDone);
    EXPECT_FLOAT_EQ(loader->progressBar->fraction, 1.0f);
    EXPECT_EQ(loader->step, loader->stepCount);
    EXPECT_EQ(loader->loadStuff(false), loader->stepCount) << "harmless after the end";
    EXPECT_EQ(loader->loadStuff(true), loader->stepCount);
    EXPECT_EQ(h.app.postLoaderRuns, 1);
}

// The real manifest: the frame that runs the settings step ends right after it.
TEST(LoaderManifest, TheSettingsStepEndsItsFramesRun) {
    StackHarness h(false);
    qeltest::ManualClock clock;   // frozen: only the yields end a frame's run
    Loader* loader = new Loader();
    h.stack->push(loader);
    h.frame();
    EXPECT_EQ(loader->step, 1);
    h.frame();
    EXPECT_EQ(loader->step, 3) << "steps 1 and 2, then the yield";
    EXPECT_NE(theEngine->resourceManager->find(L"musicMenu", false), nullptr);
    EXPECT_DOUBLE_EQ(theEngine->frameTimer.tickInterval, 0.01) << "the settings were applied (maximum 100 frames a second)";
}

TEST(LoaderManifest, TheScreenFlagsOfTheLoader) {
    menutest::MenuFixture f(false);
    Loader loader;
    EXPECT_TRUE(loader.bDeleteOnClose);
    EXPECT_FALSE(loader.bCloseOnEscape);
    EXPECT_FALSE(loader.bShowPointer);
    EXPECT_TRUE(loader.bHideFrameRate);
    EXPECT_EQ(loader.clearColor, 0xff000000u);
    EXPECT_EQ(loader.progressBar->bHidden, theEngine->bEnableDelayedLoad);
}

}  // namespace
