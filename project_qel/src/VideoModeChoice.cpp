// VideoModeChoice: mode, window size and viewport from the settings. Single-precision floats
// throughout, so that the sizes come out as the game has always chosen them.
#include "VideoModeChoice.h"

#include <cmath>

#include "ErrorManager.h"
#include "Logger.h"

namespace {

// Even, toward zero.
int32_t clearLowestBit(int32_t v) { return v - v % 2; }

// Truncates toward zero as a C cast does: 599.9f gives 599, and -0.5f gives 0.
int32_t truncToInt(float v) { return static_cast<int32_t>(v); }

}  // namespace

VideoModeChoice VideoModeChoice::calcClosestMatchParameters(const Display& display, bool fullScreen, int32_t reqW,
                                                            int32_t reqH) {
    const char* const fn = "calcClosestMatchParameters";
    const wchar_t* const modeWord = fullScreen ? L"fullscreen" : L"windowed";
    qelLog(fn, L"Requested mode %dx%d %s.", reqW, reqH, modeWord);

    VideoModeChoice c;
    if (fullScreen) {
        int32_t bestW = 0;
        int32_t bestH = 0;
        // Modes ascend, so the last one within both bounds is kept. For a 1280x1024 request among
        // 800x600, 1024x768, 1280x720 and 1600x900, this ends at 1280x720.
        for (const VideoMode::Size& m : display.modes) {
            if (m.width <= reqW && m.height <= reqH) {
                bestW = m.width;
                bestH = m.height;
            }
        }
        // When no mode fits inside the request, the smallest listed mode is taken instead.
        if (bestW == 0 && !display.modes.empty()) {
            bestW = display.modes.front().width;
            bestH = display.modes.front().height;
        }
        if (bestW == 0 || bestH == 0) {
            // A busy display may list no mode at all: the desktop's own size always works.
            bestW = display.desktopWidth;
            bestH = display.desktopHeight;
            qelLog(fn, L"No full-screen mode listed; using the desktop size %dx%d.", bestW, bestH);
        }
        c.windowWidth = bestW;
        c.windowHeight = bestH;
        // From here on, reqW and reqH hold the chosen mode, which the log and
        // videoModeWidth/videoModeHeight report.
        reqW = bestW;
        reqH = bestH;
    } else {
        const float w = static_cast<float>(reqW);
        // fovAspect is height over width, so h is the height the request implies: 1280 wide at
        // 0.75 gives 960.
        const float h = display.fovAspect * w;
        // The window must fit the desktop minus 20 pixels across and 40 pixels down.
        const int32_t availW = display.desktopWidth - 20;
        const int32_t availH = display.desktopHeight - 40;
        qelLog(fn, L"Limiting resolution to %dx%d, available space (%d,%d).", availW, availH, display.desktopWidth,
               display.desktopHeight);
        int32_t width, height;
        // A request that is too wide is scaled to availW. For a 1280x1024 desktop, a 1600 request
        // at 0.75 gives availW 1260 and s 0.7875, so width is 1260 and height is trunc(1200 *
        // 0.7875) = 945, which ends as 944.
        if (availW < reqW) {
            const float s = static_cast<float>(availW) / w;
            width = truncToInt(w * s);
            height = truncToInt(static_cast<float>(truncToInt(h)) * s);
        } else {
            width = reqW;
            height = truncToInt(h);
        }
        // If the window is still taller than availH, both sides are scaled down by the same
        // factor.
        if (height > availH) {
            const float t = static_cast<float>(availH) / static_cast<float>(height);
            width = truncToInt(static_cast<float>(width) * t);
            height = truncToInt(t * static_cast<float>(height));
        }
        // Odd sizes drop one pixel, so both sides end even.
        c.windowWidth = clearLowestBit(width);
        c.windowHeight = clearLowestBit(height);
    }
    qelLog(fn, L"Best mode found %dx%d (window %dx%d) %s.", reqW, reqH, c.windowWidth, c.windowHeight, modeWord);

    // A degenerate window (a tiny desktop) gets the whole window as its viewport.
    const bool degenerate = c.windowWidth <= 0 || c.windowHeight <= 0;
    // windowShape is height over width, like fovAspect. windowAspect is its inverse, so it can be
    // compared with screenAspect.
    const float windowShape = degenerate ? 0.0f : static_cast<float>(c.windowHeight) / static_cast<float>(c.windowWidth);
    const float windowAspect = degenerate ? 0.0f : 1.0f / windowShape;
    const float screenAspect = 1.0f / display.fovAspect;
    qelLog(fn, L"Window aspect ratio = %.6lf, fov aspect ratio = %.6lf", static_cast<double>(windowAspect),
           static_cast<double>(screenAspect));
    // Compares width-over-height ratios. At fovAspect 0.75, a 1280x720 window is 1.778 against
    // 1.333, a gap of 0.44, so it is boxed. A 1280x960 window matches exactly.
    const bool bCloseEnough = std::fabs(static_cast<double>(windowAspect - screenAspect)) < 0.2;
    qelLog(fn, L"bCloseEnough=%d", bCloseEnough ? 1 : 0);

    IntRect v(0, 0, c.windowHeight, c.windowWidth);   // left, top, bottom, right
    if (bCloseEnough || !display.bAllowLetterbox || degenerate) {
        // The whole window; the logical screen is stretched to it.
    } else if (display.fovAspect > windowShape) {
        qelLog(fn, L"Pillarboxing.");
        const int32_t contentW = clearLowestBit(truncToInt(static_cast<float>(c.windowHeight) / display.fovAspect));
        v.left = (c.windowWidth - contentW) / 2;
        v.right = v.left + contentW;
    } else {
        qelLog(fn, L"Letterboxing.");
        const int32_t contentH = clearLowestBit(truncToInt(static_cast<float>(c.windowWidth) * display.fovAspect));
        v.top = (c.windowHeight - contentH) / 2;
        v.bottom = v.top + contentH;
    }
    qelLog(fn, L"Viewport %dx%d (%d,%d)-(%d,%d)", v.width(), v.height(), v.left, v.top, v.right, v.bottom);

    c.bFullScreen = fullScreen;
    c.videoModeWidth = reqW;
    c.videoModeHeight = reqH;
    c.viewport = v;
    c.viewportWidth = v.width();
    c.viewportHeight = v.height();
    // Height over width, like fovAspect; 0 for an empty viewport.
    c.viewportAspect = c.viewportWidth != 0 ? static_cast<float>(c.viewportHeight) / static_cast<float>(c.viewportWidth) : 0.0f;
    return c;
}

void VideoModeChoice::calcPixelScale(int32_t viewportWidth, int32_t viewportHeight, int32_t screenWidth,
                                     int32_t screenHeight, float& scaleX, float& scaleY, float& scale) {
    // An empty viewport gets all ones, which also avoids dividing by zero.
    if (viewportWidth <= 0 || viewportHeight <= 0) {
        scaleX = scaleY = scale = 1.0f;
        return;
    }
    const float sx = static_cast<float>(screenWidth) / static_cast<float>(viewportWidth);
    const float sy = static_cast<float>(screenHeight) / static_cast<float>(viewportHeight);
    // Below 0.85 the scale is halved, below 1.5 it is kept, and from 1.5 up there is no scaling. A
    // 640x480 screen in a 480x360 viewport gives k 0.75, scaleX 0.667 and scale 0.5.
    const float k = static_cast<float>(viewportWidth) / static_cast<float>(screenWidth);
    if (k < 0.85f) {
        scaleX = sx * 0.5f;
        scaleY = sy * 0.5f;
        scale = 0.5f;
    } else if (k < 1.5f) {
        scaleX = sx;
        scaleY = sy;
        scale = 1.0f;
    } else {
        scaleX = scaleY = scale = 1.0f;
    }
}
