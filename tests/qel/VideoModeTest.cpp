// VideoMode and VideoModeChoice: aspect labels, the sorted mode list, and the choice of mode,
// window and viewport from fake mode lists, without a display.
#include <gtest/gtest.h>

#include "ErrorManager.h"
#include "Logger.h"
#include "QelBase.h"
#include "QelGraphics.h"
#include "TestSupport.h"
#include "VideoMode.h"
#include "VideoModeChoice.h"

namespace {

// Each size is followed by a space, so the expected strings end with a trailing space.
std::string describeSizes(const std::vector<VideoMode::Size>& sizes) {
    std::string s;
    for (const VideoMode::Size& m : sizes) s += std::to_string(m.width) + "x" + std::to_string(m.height) + " ";
    return s;
}

}  // namespace

TEST(VideoMode, AspectLabels) {
    qeltest::BareEngine engine;
    struct Case { int32_t w, h; std::wstring text; };
    // The label is not simply the reduced fraction. 1366x768 is shown as 16:9 although it is not
    // exactly that ratio, while 1000x300 and 2560x1080 get no label at all.
    const Case cases[] = {
        {1280, 1024, L"1280x1024 (5:4)"},
        {1024, 768, L"1024x768 (4:3)"},
        {1440, 960, L"1440x960 (3:2)"},
        {1280, 800, L"1280x800 (16:10)"},
        {800, 480, L"800x480 (5:3)"},
        {1366, 768, L"1366x768 (16:9)"},
        {1920, 1080, L"1920x1080 (16:9)"},
        {1024, 1024, L"1024x1024 (1:1)"},
        {2048, 1024, L"2048x1024 (2:1)"},
        {1000, 300, L"1000x300"},          // its pair is 1000:300, so no ratio is shown
        {2560, 1080, L"2560x1080"},
    };
    for (const Case& c : cases) {
        VideoMode mode(c.w, c.h);
        EXPECT_EQ(mode.describe(), c.text) << c.w << "x" << c.h;
    }
}

TEST(VideoMode, SortedListRejectsDuplicatesAndModesLargerThanTheDesktop) {
    qeltest::BareEngine engine;
    {
        QelBase modes;
        // The offered sizes include two repeats (1024x768 and 800x600) and two that exceed the
        // 1920x1080 desktop in height: 2560x1440, and 1920x1200 with 1200 > 1080. 1920x1080 equals
        // the desktop and is kept. The list ends up ordered by width and then height, so 1024x600
        // comes before 1024x768.
        const int32_t offered[][2] = {{1024, 768}, {800, 600}, {1024, 768}, {1280, 1024}, {640, 480},
                                      {1024, 600}, {2560, 1440}, {1920, 1200}, {1920, 1080}, {800, 600}};
        for (const auto& m : offered) VideoMode::addSorted(modes, m[0], m[1], 1920, 1080);
        EXPECT_EQ(describeSizes(VideoMode::sizesOf(modes)), "640x480 800x600 1024x600 1024x768 1280x1024 1920x1080 ");

        // A mode marked for deletion no longer counts: its size can come back.
        static_cast<VideoMode*>(modes.firstChild)->bMarkedForDeletion = 1;
        EXPECT_EQ(describeSizes(VideoMode::sizesOf(modes)), "800x600 1024x600 1024x768 1280x1024 1920x1080 ");
        EXPECT_TRUE(VideoMode::addSorted(modes, 640, 480, 1920, 1080));
        EXPECT_EQ(describeSizes(VideoMode::sizesOf(modes)), "640x480 800x600 1024x600 1024x768 1280x1024 1920x1080 ");
    }
    // The log is read only after shutDown(); the test relies on the two rejection lines being in
    // the file by then.
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    EXPECT_NE(log.find("addSortedVideoMode(): Rejecting mode 2560x1440 (larger than desktop resolution)"), std::string::npos);
    EXPECT_NE(log.find("addSortedVideoMode(): Rejecting mode 1920x1200 (larger than desktop resolution)"), std::string::npos);
}

TEST(VideoModeChoice, ModeWindowAndViewport) {
    struct Case {
        const char* name;
        std::vector<VideoMode::Size> modes;
        int32_t desktopW, desktopH;
        bool letterbox, fullScreen;
        int32_t reqW, reqH;
        // Expected:
        int32_t modeW, modeH, windowW, windowH;
        IntRect viewport;   // left, top, bottom, right
    };
    const std::vector<VideoMode::Size> desk1080 = {{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}};
    // Viewports use the 5:3 shape of the field of view. For 800x600, 800*3/5 = 480 rows are
    // centred, giving top (600-480)/2 = 60 and bottom 540. For 1024x768 the height is 614, with
    // top 77 and bottom 691. 16:9, 16:10, 1440x900 and 1366x768 are close enough to fill the whole
    // mode. For "largest mode that fits", 1024x768 exceeds the 1000x700 request, so 800x600 is
    // chosen. When no listed mode fits, the first listed mode is used. In windowed runs the mode
    // is the requested size, and the window keeps 5:3 from the width: 1280 gives 768. When the
    // request exceeds the desktop, the window is shrunk below the desktop: 1420x852 on 1440x900,
    // then further until the height is 1040 on 1080.
    const Case cases[] = {
        {"16:9 is close enough", desk1080, 1920, 1080, true, true, 1920, 1080, 1920, 1080, 1920, 1080, {0, 0, 1080, 1920}},
        {"16:10", {{1280, 800}}, 1280, 800, true, true, 1280, 800, 1280, 800, 1280, 800, {0, 0, 800, 1280}},
        {"1440x900", {{1440, 900}}, 1440, 900, true, true, 1440, 900, 1440, 900, 1440, 900, {0, 0, 900, 1440}},
        {"1366x768", {{1366, 768}}, 1366, 768, true, true, 1366, 768, 1366, 768, 1366, 768, {0, 0, 768, 1366}},
        {"4:3 letterboxed", desk1080, 1920, 1080, true, true, 1024, 768, 1024, 768, 1024, 768, {0, 77, 691, 1024}},
        {"800x600 letterboxed", desk1080, 1920, 1080, true, true, 800, 600, 800, 600, 800, 600, {0, 60, 540, 800}},
        {"21:9 pillarboxed", {{2560, 1080}}, 2560, 1080, true, true, 2560, 1080, 2560, 1080, 2560, 1080, {381, 0, 1080, 2179}},
        {"4:3 stretched without boxing", desk1080, 1920, 1080, false, true, 1024, 768, 1024, 768, 1024, 768, {0, 0, 768, 1024}},
        {"largest mode that fits", {{800, 600}, {1024, 768}}, 1920, 1080, true, true, 1000, 700, 800, 600, 800, 600, {0, 60, 540, 800}},
        {"nothing fits: the first mode", {{800, 600}, {1024, 768}}, 1920, 1080, true, true, 640, 400, 800, 600, 800, 600, {0, 60, 540, 800}},
        {"windowed within the desktop", {}, 1440, 900, true, false, 1280, 1, 1280, 1, 1280, 768, {0, 0, 768, 1280}},
        {"windowed, limited by width", {}, 1440, 900, true, false, 1920, 1080, 1920, 1080, 1420, 852, {0, 0, 852, 1420}},
        {"windowed, limited by width then height", {}, 1920, 1080, true, false, 2560, 1440, 2560, 1440, 1732, 1040, {0, 0, 1040, 1732}},
    };
    for (const Case& c : cases) {
        VideoModeChoice::Display display;
        display.modes = c.modes;
        display.desktopWidth = c.desktopW;
        display.desktopHeight = c.desktopH;
        display.bAllowLetterbox = c.letterbox;
        // A Display is filled by hand, so the choice is made from these lists without any real
        // display.
        const VideoModeChoice r = VideoModeChoice::calcClosestMatchParameters(display, c.fullScreen, c.reqW, c.reqH);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.bFullScreen, c.fullScreen);
        EXPECT_EQ(r.videoModeWidth, c.modeW);
        EXPECT_EQ(r.videoModeHeight, c.modeH);
        EXPECT_EQ(r.windowWidth, c.windowW);
        EXPECT_EQ(r.windowHeight, c.windowH);
        EXPECT_EQ(r.viewport.left, c.viewport.left);
        EXPECT_EQ(r.viewport.top, c.viewport.top);
        EXPECT_EQ(r.viewport.right, c.viewport.right);
        EXPECT_EQ(r.viewport.bottom, c.viewport.bottom);
        EXPECT_EQ(r.viewportWidth, c.viewport.width());
        EXPECT_EQ(r.viewportHeight, c.viewport.height());
        // viewportAspect is height over width: 768/1024 = 0.75 for the stretched case.
        EXPECT_FLOAT_EQ(r.viewportAspect, static_cast<float>(c.viewport.height()) / static_cast<float>(c.viewport.width()));
    }
}

TEST(VideoModeChoice, LogsItsReasoning) {
    qeltest::BareEngine engine;
    VideoModeChoice::Display display;
    display.modes = {{1024, 768}};
    display.desktopWidth = 1024;
    display.desktopHeight = 768;
    VideoModeChoice::calcClosestMatchParameters(display, true, 1024, 768);
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(wideToUtf8(Logger::getLogPath()));
    // For 1024x768 the window ratio 1.333 is not close enough to the field of view's 1.667, so the
    // chosen path is the letterboxed viewport 1024x614 starting at row 77.
    for (const char* line : {"calcClosestMatchParameters(): Requested mode 1024x768 fullscreen.",
                             "calcClosestMatchParameters(): Best mode found 1024x768 (window 1024x768) fullscreen.",
                             "calcClosestMatchParameters(): Window aspect ratio = 1.333333, fov aspect ratio = 1.666667",
                             "calcClosestMatchParameters(): bCloseEnough=0", "calcClosestMatchParameters(): Letterboxing.",
                             "calcClosestMatchParameters(): Viewport 1024x614 (0,77)-(1024,691)"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// The smallest size the settings take opens a window of at least 320 x 240: a window keeps the
// screen's 5:3 shape from the width alone, and full screen takes the largest listed mode within it.
TEST(VideoModeChoice, TheSmallestSizeTheSettingsTakeGivesAtLeast320By240) {
    VideoModeChoice::Display display;
    // These modes span sizes below and above 320x240, so the lower bound has to come from the
    // choice itself and not from the list.
    display.modes = {{400, 240}, {480, 360}, {800, 600}, {1024, 768}};   // a debug build's modes and the display's
    display.desktopWidth = 1024;
    display.desktopHeight = 768;
    for (bool fullScreen : {false, true}) {
        const VideoModeChoice r = VideoModeChoice::calcClosestMatchParameters(
            display, fullScreen, QelGraphics::kMinModeWidth, QelGraphics::kMinModeHeight);
        EXPECT_GE(r.windowWidth, 320) << (fullScreen ? "full screen" : "windowed");
        EXPECT_GE(r.windowHeight, 240) << (fullScreen ? "full screen" : "windowed");
    }
}

// A display that lists no full-screen mode (a busy virtual display) gets the desktop size.
TEST(VideoModeChoice, FullScreenWithoutAnyModeTakesTheDesktopSize) {
    struct Case { int32_t desktopW, desktopH, reqW, reqH; };
    // With no modes listed, the result is the desktop size in every case: for an equal request, a
    // smaller one (800x480 on 1920x1080) and a larger one (4000x3000 on 640x480). Each case must
    // still yield a non-empty viewport.
    const Case cases[] = {{1024, 768, 1024, 768}, {1920, 1080, 800, 480}, {640, 480, 4000, 3000}};
    for (const Case& c : cases) {
        VideoModeChoice::Display display;
        display.desktopWidth = c.desktopW;
        display.desktopHeight = c.desktopH;
        const VideoModeChoice r = VideoModeChoice::calcClosestMatchParameters(display, true, c.reqW, c.reqH);
        EXPECT_TRUE(r.bFullScreen) << c.desktopW;
        EXPECT_EQ(r.windowWidth, c.desktopW);
        EXPECT_EQ(r.windowHeight, c.desktopH);
        EXPECT_EQ(r.videoModeWidth, c.desktopW);
        EXPECT_EQ(r.videoModeHeight, c.desktopH);
        EXPECT_GT(r.viewportWidth, 0) << c.desktopW;
        EXPECT_GT(r.viewportHeight, 0) << c.desktopW;
    }
}

TEST(VideoModeChoice, PixelScale) {
    struct Case { int32_t w, h; float sx, sy, s; };
    // For 1024x614 against the 800x480 reference, the per-axis factors are reference over actual,
    // 800/1024 = 0.78125 and 480/614, while the overall scale s stays 1.
    const Case cases[] = {
        {800, 480, 1.0f, 1.0f, 1.0f},
        {640, 384, 0.625f, 0.625f, 0.5f},
        {1024, 614, 0.78125f, 480.0f / 614.0f, 1.0f},
        {1280, 768, 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        float sx = 0, sy = 0, s = 0;
        VideoModeChoice::calcPixelScale(c.w, c.h, 800, 480, sx, sy, s);
        EXPECT_FLOAT_EQ(sx, c.sx) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(sy, c.sy) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s, c.s) << c.w << "x" << c.h;
    }
}
