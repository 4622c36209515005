// IntRect: a rectangle of pixels (left, top, bottom, right), y growing downwards, right and bottom
// exclusive. Images, textures, quads and the viewport measure their pixels with it.
#pragma once

#include <cstdint>

struct IntRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    IntRect() = default;
    IntRect(int32_t left_, int32_t top_, int32_t bottom_, int32_t right_)
        : left(left_), top(top_), bottom(bottom_), right(right_) {}

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return left >= right || top >= bottom; }
    bool operator==(const IntRect& o) const {
        return left == o.left && top == o.top && bottom == o.bottom && right == o.right;
    }
    bool operator!=(const IntRect& o) const { return !(*this == o); }
};
