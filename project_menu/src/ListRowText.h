// ListRowText: draws one line of a list that a screen draws itself (profile names, high-score
// columns) where it stands, shrunk to a width, without keeping a label between frames.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "TextUtils.h"

class FontQuad;

class ListRowText {
public:
    // Text labels' alignment flags: start (left) and end (right) of a line, centred vertically.
    static constexpr int32_t kVerticalCentre = 0x200;
    static constexpr int32_t kAlignRight = 0x8;

    // Nothing without a font or a text; a maxWidth of 0 or less never shrinks.
    static void draw(FontQuad* font, const UString& text, UColor colour, float x, float y, int32_t flags,
                     int32_t maxWidth);
};
