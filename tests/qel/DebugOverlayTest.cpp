// The debug overlay's sums without a display: the memory graph scale and the counters it copies
// before the console draws.
#include <gtest/gtest.h>

#include "DebugOverlay.h"
#include "Qel.h"
#include "TestSupport.h"

TEST(DebugOverlay, MemoryScaleHalvesUntilTheStackFits) {
    struct Case { float bottom; float top; double megabytes; float scale; };
    const Case cases[] = {
        {0.0f, 600.0f, 100.0, 4.0f},    // 1,600 and 800 reach above 600
        {0.0f, 600.0f, 37.5, 16.0f},    // exactly at the top is not above it
        {-240.0f, 240.0f, 0.0, 16.0f},
        {-240.0f, 240.0f, 60.0, 8.0f},
        {100.0f, 200.0f, 1000.0, 0.0625f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DebugOverlay::memoryScale(c.bottom, c.top, c.megabytes), c.scale) << c.megabytes;
}

TEST(DebugOverlay, CopiesTheCountersBeforeTheConsoleDraws) {
    qeltest::BareEngine engine;
    theEngine->statRenderables = 10;
    theEngine->statRenderablesDrawn = 9;
    theEngine->statVertices = 40;
    theEngine->statVBufferWrites = 3;
    DebugOverlay overlay(*theEngine);
    theEngine->statRenderables = 99;
    EXPECT_EQ(overlay.statRenderables, 10);
    EXPECT_EQ(overlay.statRenderablesDrawn, 9);
    EXPECT_EQ(overlay.statVertices, 40);
    EXPECT_EQ(overlay.statVBufferWrites, 3);
    theEngine->debugLevel = 7;
    overlay.draw();   // no console, font or device: nothing to draw with, and no crash
}
