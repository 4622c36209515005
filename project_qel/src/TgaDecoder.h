// TgaDecoder: turns the bytes of an uncompressed 32-bit TGA file (rows stored bottom up) into RGBA
// pixels, top row first. Every length in the header is checked against the bytes really there.
#pragma once

#include <cstddef>
#include <cstdint>

#include "DecodedImage.h"

class TgaDecoder {
public:
    // Never reads outside [data, data + length); a file it cannot decode comes back !ok with the
    // message to report under "loadTGA".
    static DecodedImage decode(const uint8_t* data, size_t length);
};
