// JpegEncoder: compresses RGB or RGBA pixels (alpha dropped) into a baseline JPEG with libjpeg,
// into memory, and writes such a file safely. Screenshots and saved images go through here.
#pragma once

#include <cstdint>
#include <string>

#include "TextUtils.h"

class JpegEncoder {
public:
    // bytesPerPixel 3 (R, G, B) or 4 (R, G, B, A); rows follow each other without padding, from
    // the top, or from the bottom when bBottomUp (as glReadPixels leaves them). quality 1 to 100.
    // False with libjpeg's message in error when the image cannot be compressed.
    static bool encode(const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerPixel, bool bBottomUp,
                       int32_t quality, std::string& out, UString& error);

    // encode, then the file is replaced through a temporary file. False when either fails; error
    // tells which.
    static bool writeFile(const UString& path, const uint8_t* pixels, int32_t width, int32_t height,
                          int32_t bytesPerPixel, bool bBottomUp, int32_t quality, UString& error);
};
