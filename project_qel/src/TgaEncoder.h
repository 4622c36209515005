// TgaEncoder: writes RGBA pixels (top row first) as an uncompressed 32-bit TGA file, bottom row
// first, exactly the kind TgaDecoder reads. The data generator and the tests make images with it.
#pragma once

#include <cstdint>
#include <string>

class TgaEncoder {
public:
    // pixels: width * height values, red in the lowest byte. An empty string for a size the
    // format cannot hold (not 1 to 65535 in both directions).
    static std::string encode(const uint32_t* pixels, int32_t width, int32_t height);
};
