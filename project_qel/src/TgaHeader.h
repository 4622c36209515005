// TgaHeader: the 18-byte header of a TGA file, little-endian, with its fields named. The only
// images we read and write are uncompressed 32-bit true-colour ones stored bottom row first.
#pragma once

#include <cstddef>
#include <cstdint>

struct TgaHeader {
    static constexpr size_t kSize = 18;
    static constexpr uint8_t kTypeTrueColour = 2;    // uncompressed true colour
    static constexpr uint8_t kDescriptorTopDown = 0x20;
    static constexpr uint8_t kAlphaBits = 8;         // descriptor's low four bits for 32-bit pixels

    uint8_t idLength = 0;          // 0: bytes of the image-ID field that follows the header
    uint8_t colourMapType = 0;     // 1
    uint8_t imageType = 0;         // 2
    uint16_t colourMapFirst = 0;   // 3
    uint16_t colourMapLength = 0;  // 5: entries
    uint8_t colourMapEntryBits = 0;  // 7
    uint16_t originX = 0;          // 8
    uint16_t originY = 0;          // 10
    uint16_t width = 0;            // 12, unsigned
    uint16_t height = 0;           // 14, unsigned
    uint8_t bitsPerPixel = 0;      // 16
    uint8_t descriptor = 0;        // 17

    // False when fewer than kSize bytes are there.
    static bool read(const uint8_t* p, size_t available, TgaHeader& out) {
        if (p == nullptr || available < kSize) return false;
        out.idLength = p[0];
        out.colourMapType = p[1];
        out.imageType = p[2];
        out.colourMapFirst = read16(p + 3);
        out.colourMapLength = read16(p + 5);
        out.colourMapEntryBits = p[7];
        out.originX = read16(p + 8);
        out.originY = read16(p + 10);
        out.width = read16(p + 12);
        out.height = read16(p + 14);
        out.bitsPerPixel = p[16];
        out.descriptor = p[17];
        return true;
    }

    void write(uint8_t* p) const {
        p[0] = idLength;
        p[1] = colourMapType;
        p[2] = imageType;
        write16(p + 3, colourMapFirst);
        write16(p + 5, colourMapLength);
        p[7] = colourMapEntryBits;
        write16(p + 8, originX);
        write16(p + 10, originY);
        write16(p + 12, width);
        write16(p + 14, height);
        p[16] = bitsPerPixel;
        p[17] = descriptor;
    }

    // Bytes of the colour map that sits between the image-ID field and the pixels.
    size_t colourMapBytes() const {
        if (colourMapType == 0) return 0;
        return static_cast<size_t>(colourMapLength) * ((colourMapEntryBits + 7u) / 8u);
    }
    size_t pixelOffset() const { return kSize + idLength + colourMapBytes(); }

private:
    static uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
    static void write16(uint8_t* p, uint16_t v) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
    }
};
