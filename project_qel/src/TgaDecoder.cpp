// TgaDecoder: the header checks, the first failing one giving the message (cut short, compressed,
// not 32 bits, flipped), then the bounds, then the pixels: file rows bottom up in B, G, R, A
// become image rows top down in R, G, B, A.
#include "TgaDecoder.h"

#include "TgaHeader.h"

DecodedImage TgaDecoder::decode(const uint8_t* data, size_t length) {
    DecodedImage out;
    TgaHeader header;
    if (!TgaHeader::read(data, length, header)) {
        out.fail("loadTGA", L"TGA header is cut short.");
        return out;
    }
    if (header.imageType != TgaHeader::kTypeTrueColour) {
        out.fail("loadTGA", L"TGA is compressed.");
        return out;
    }
    if (header.bitsPerPixel != 32) {
        out.fail("loadTGA", L"TGA depth is not 32 bits");
        return out;
    }
    if (header.descriptor & TgaHeader::kDescriptorTopDown) {
        out.fail("loadTGA", L"TGA is flipped vertically.");
        return out;
    }
    const int32_t width = header.width;
    const int32_t height = header.height;
    if (width <= 0 || height <= 0) {
        out.fail("loadTGA", formatString(L"TGA size %dx%d is empty.", width, height));
        return out;
    }
    // 65535 x 65535 x 4 would not fit the image byte counters; such a file is not ours anyway.
    const uint64_t pixelCount = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (pixelCount > INT32_MAX / 4) {
        out.fail("loadTGA", formatString(L"TGA size %dx%d is too large.", width, height));
        return out;
    }
    const uint64_t offset = header.pixelOffset();
    if (offset + pixelCount * 4 > length) {
        out.fail("loadTGA", formatString(L"TGA pixel data is cut short (%d of %d bytes).",
                                         static_cast<int32_t>(length > offset ? length - offset : 0),
                                         static_cast<int32_t>(pixelCount * 4)));
        return out;
    }

    out.width = width;
    out.height = height;
    out.pixels.reset(new uint32_t[pixelCount]);
    const uint8_t* source = data + offset;
    for (int32_t row = 0; row < height; ++row) {
        uint32_t* target = out.pixels.get() + static_cast<size_t>(height - 1 - row) * width;
        for (int32_t x = 0; x < width; ++x, source += 4) {
            const uint32_t blue = source[0], green = source[1], red = source[2], alpha = source[3];
            target[x] = red | green << 8 | blue << 16 | alpha << 24;
        }
    }
    out.ok = true;
    return out;
}
