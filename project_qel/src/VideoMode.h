// VideoMode: one full-screen mode the display offers, with the aspect ratio it is shown with.
// The graphics device keeps them as children of its mode list, ascending by width, then height.
#pragma once

#include <cstdint>
#include <vector>

#include "QelBase.h"
#include "TextUtils.h"

class VideoMode : public QelBase {
public:
    VideoMode(int32_t width, int32_t height);

    // "1280x1024 (5:4)", or "1000x300" when no ratio names the shape.
    UString describe() const;

    // Adds a mode to a sorted mode list unless it exceeds the desktop (logged) or is there
    // already. True when added.
    static bool addSorted(QelBase& modes, int32_t width, int32_t height, int32_t desktopWidth, int32_t desktopHeight);

    struct Size {
        int32_t width;
        int32_t height;
    };
    // The sizes of the live modes of a list, in list order.
    static std::vector<Size> sizesOf(const QelBase& modes);

    int32_t width;
    int32_t height;
    int32_t aspectX;
    int32_t aspectY;
};
