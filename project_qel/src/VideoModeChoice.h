// VideoModeChoice: how the fixed logical screen reaches the display: the full-screen mode or
// the window size chosen from the settings, and the viewport that letterboxes or pillarboxes the
// logical screen when the window's shape is too far from it. Pure: the mode list is an input.
#pragma once

#include <cstdint>
#include <vector>

#include "IntRect.h"
#include "VideoMode.h"

struct VideoModeChoice {
    // What the choice reads besides the request.
    struct Display {
        std::vector<VideoMode::Size> modes;   // ascending by width, then height
        int32_t desktopWidth = 0;
        int32_t desktopHeight = 0;
        float fovAspect = 0.6f;
        bool bAllowLetterbox = true;
    };

    bool bFullScreen = false;
    int32_t videoModeWidth = 0;    // the chosen mode (full screen) or the request (windowed)
    int32_t videoModeHeight = 0;
    int32_t windowWidth = 0;
    int32_t windowHeight = 0;
    IntRect viewport;              // window pixels, from the window's top-left corner
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    float viewportAspect = 0.0f;

    // Logs its reasoning under "calcClosestMatchParameters". Full screen with no mode listed
    // takes the desktop size.
    static VideoModeChoice calcClosestMatchParameters(const Display& display, bool fullScreen, int32_t reqW, int32_t reqH);

    // Screen units per viewport pixel that make one texel cover one pixel, halved on small
    // viewports, and the uniform companion (0.5 or 1.0).
    static void calcPixelScale(int32_t viewportWidth, int32_t viewportHeight, int32_t screenWidth, int32_t screenHeight,
                               float& scaleX, float& scaleY, float& scale);
};
