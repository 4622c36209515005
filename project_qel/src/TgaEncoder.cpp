// TgaEncoder: header, then the rows from the bottom, each pixel as B, G, R, A.
#include "TgaEncoder.h"

#include "TgaHeader.h"

// Returns an 18-byte header plus width x height x 4 pixel bytes, so a 2 x 3 image gives 18 + 24 =
// 42 bytes. The header stores each side in 16 bits, which is why sizes outside 1 to 65535 give an
// empty string.
std::string TgaEncoder::encode(const uint32_t* pixels, int32_t width, int32_t height) {
    if (pixels == nullptr || width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return std::string();
    TgaHeader header;
    header.imageType = TgaHeader::kTypeTrueColour;
    header.width = static_cast<uint16_t>(width);
    header.height = static_cast<uint16_t>(height);
    header.bitsPerPixel = 32;
    header.descriptor = TgaHeader::kAlphaBits;
    std::string bytes(TgaHeader::kSize + static_cast<size_t>(width) * height * 4, '\0');
    header.write(reinterpret_cast<uint8_t*>(&bytes[0]));
    size_t at = TgaHeader::kSize;
    // The descriptor leaves the top-down bit clear, so the file must hold the bottom image row
    // first. Each red-lowest word is then split into B, G, R, A bytes.
    for (int32_t row = height - 1; row >= 0; --row) {
        const uint32_t* source = pixels + static_cast<size_t>(row) * width;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = source[x];
            bytes[at++] = static_cast<char>(p >> 16);   // blue
            bytes[at++] = static_cast<char>(p >> 8);    // green
            bytes[at++] = static_cast<char>(p);         // red
            bytes[at++] = static_cast<char>(p >> 24);   // alpha
        }
    }
    return bytes;
}
