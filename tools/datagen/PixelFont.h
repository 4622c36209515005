// PixelFont: a 3 x 5 pixel font of digits, capital letters and a little punctuation, for the
// labels the data generator writes into its placeholder images. Lower case prints as upper case;
// anything else prints as '?'.
#pragma once

#include <cstdint>
#include <string>

class PixelFont {
public:
    static constexpr int32_t kGlyphWidth = 3;
    static constexpr int32_t kGlyphHeight = 5;
    static constexpr int32_t kAdvance = 4;   // glyph and one column of space

    // Whether pixel (x, y) of the glyph for c is set; x in 0..2, y in 0..4.
    static bool isSet(char c, int32_t x, int32_t y);
    static int32_t textWidth(const std::string& text, int32_t scale);
};
