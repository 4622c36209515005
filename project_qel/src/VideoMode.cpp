// VideoMode: aspect classification and the sorted insertion into the device's mode list.
#include "VideoMode.h"

#include <cmath>

#include "Logger.h"

// aspectX and aspectY start as the raw size. When nothing below matches, describe sees aspectX ==
// width and prints no ratio.
VideoMode::VideoMode(int32_t width_, int32_t height_) : width(width_), height(height_), aspectX(width_), aspectY(height_) {
    struct Ratio {
        double value;
        int32_t x, y;
    };
    // The values are truncated, so 4:3 is tested against 1.33. 1024x768 gives r 1.3333, within
    // 0.0033, so it reads 4:3. 1366x768 gives 1.7786, within 0.0087 of 1.77, so it reads 16:9.
    static const Ratio kRatios[] = {{1.25, 5, 4}, {1.33, 4, 3}, {1.5, 3, 2}, {1.6, 16, 10}, {1.66, 5, 3}, {1.77, 16, 9}};
    const double tolerance = 0.01f;   // the single-precision value on purpose
    // Zero height gives r 0, which matches no ratio and skips the whole-number test.
    const float r = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0.0f;
    for (const Ratio& ratio : kRatios) {
        if (std::fabs(static_cast<double>(r) - ratio.value) < tolerance) {
            aspectX = ratio.x;
            aspectY = ratio.y;
            return;
        }
    }
    // Whole-number shapes come next. 2560x1280 gives q 2 and reads 2:1. 1000x300 gives q 3 but r
    // 3.33, so it keeps the raw size.
    if (height != 0) {
        const int32_t q = width / height;
        if (std::fabs(r - static_cast<float>(q)) < 0.01f) {
            aspectX = q;
            aspectY = 1;
        }
    }
}

UString VideoMode::describe() const {
    if (aspectX == width) return formatString(L"%dx%d", width, height);
    return formatString(L"%dx%d (%d:%d)", width, height, aspectX, aspectY);
}

bool VideoMode::addSorted(QelBase& modes, int32_t w, int32_t h, int32_t desktopWidth, int32_t desktopHeight) {
    if (w > desktopWidth || h > desktopHeight) {
        qelLog("addSortedVideoMode", L"Rejecting mode %dx%d (larger than desktop resolution)", w, h);
        return false;
    }
    BasicLink* after = nullptr;
    // Inactive children count neither as duplicates nor for ordering. In an ascending list, after
    // ends as the last active mode that sorts before the new size.
    for (BasicLink* link = modes.firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        const VideoMode* m = static_cast<const VideoMode*>(link);
        if (m->width == w && m->height == h) return false;
        if (m->width < w || (m->width == w && m->height < h)) after = link;
    }
    VideoMode* mode = new VideoMode(w, h);
    // With no smaller mode, the new one goes first.
    if (after)
        modes.insertAfter(mode, after);
    else
        modes.addHead(mode);
    return true;
}

std::vector<VideoMode::Size> VideoMode::sizesOf(const QelBase& modes) {
    std::vector<Size> sizes;
    for (const BasicLink* link = modes.firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        const VideoMode* m = static_cast<const VideoMode*>(link);
        sizes.push_back({m->width, m->height});
    }
    return sizes;
}
