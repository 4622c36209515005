// ColourSupport: a packed colour read as the renderer reads it (its bytes in memory order red,
// green, blue, alpha), and the colours the effects are named by, so that a table says "red"
// rather than a number whose byte order can be misread.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>

#include "ColorMatrix.h"

namespace colourtest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(red " << c.r << ", green " << c.g << ", blue " << c.b << ")";
}

// The red, green and blue the renderer takes from the colour's four bytes in memory.
inline Rgb asDrawn(UColor colour) {
    uint8_t bytes[4];
    std::memcpy(bytes, &colour, sizeof bytes);
    return {bytes[0], bytes[1], bytes[2]};
}

inline constexpr Rgb kRed{255, 0, 0}, kOrangeRed{255, 64, 0}, kOrange{255, 128, 0}, kAmber{255, 204, 0},
    kYellow{255, 255, 0}, kPaleYellow{255, 255, 160}, kGreen{0, 255, 0}, kLightGreen{128, 255, 0},
    kSkyBlue{0, 192, 255}, kBlue{0, 128, 255}, kDeepBlue{0, 0, 255}, kPink{255, 128, 255}, kMagenta{255, 0, 255},
    kWhite{255, 255, 255};

}  // namespace colourtest
