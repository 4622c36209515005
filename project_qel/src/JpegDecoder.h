// JpegDecoder: decodes a JPEG file held in memory into opaque RGBA pixels with libjpeg, through a
// source manager over the block that never reads or skips past its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DecodedImage.h"

class JpegDecoder {
public:
    // Colour (three-component) images only; anything else, damaged data or data that ends early
    // come back !ok with the message and the function to report it under.
    static DecodedImage decode(const uint8_t* data, size_t length);
};
