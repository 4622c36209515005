// Fuzz target: any bytes as an image file of the data, decoded as a TGA and as a JPEG through
// MemoryImageFile, then halved, cleared and copied as the textures do. A decoded TGA must encode
// and decode back to the same pixels. Images are data the game ships: the clean fatal report of
// a broken one is a valid end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FileManager.h"
#include "FuzzSupport.h"
#include "IntPoint.h"
#include "IntRect.h"
#include "JpegEncoder.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "TgaEncoder.h"

namespace {

// A file manager that reads from disk for the whole input.
struct DiskFiles {
    DiskFiles() { theEngine->fileManager->bForceDisk = true; }
};

void useImage(MemoryImageFile& image) {
    // Pixels, not copies of them, are what the decoders answer for: large images are only halved.
    if (image.pImageData == nullptr) return;
    if (static_cast<int64_t>(image.width) * image.height > (1 << 20)) {
        image.halveSize();
        return;
    }
    MemoryImageFile canvas(image.width + 2, image.height + 2);
    const IntPoint at(1, 1);
    canvas.blit(&image, nullptr, &at);
    const IntRect corner(0, 0, 3, 3);
    canvas.clear(&corner, true);
    image.halveSize();
}

void decode(const std::string& name, const uint8_t* data, size_t size, bool isTga) {
    const std::string path = fuzz::writeScratchFile(name, data, size);
    MemoryImageFile image(utf8ToWide(path), 0);
    if (isTga && image.pImageData) {
        const std::string again = TgaEncoder::encode(image.pImageData, image.width, image.height);
        const std::string pathAgain = fuzz::writeScratchFile("again.tga", again);
        MemoryImageFile back(utf8ToWide(pathAgain), 0);
        if (back.width != image.width || back.height != image.height ||
            std::memcmp(back.pImageData, image.pImageData, static_cast<size_t>(image.width) * image.height * 4) != 0) {
            std::fprintf(stderr, "a decoded TGA does not encode and decode to itself\n");
            std::abort();
        }
    }
    useImage(image);
}

void run(const uint8_t* data, size_t size) {
    DiskFiles disk;
    // Each decoder on its own: a fatal report of the first must not hide the second.
    try {
        decode("image.tga", data, size, true);
    } catch (const fuzz::FatalReport&) {
    }
    decode("image.jpg", data, size, false);
}

std::vector<FuzzSeed> seeds() {
    std::vector<FuzzSeed> out;
    std::vector<uint32_t> pixels(5 * 3);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x01020304u * static_cast<uint32_t>(i + 1) | (i % 2 ? 0x80000000u : 0);
    out.push_back({"small.tga", TgaEncoder::encode(pixels.data(), 5, 3)});
    const uint32_t one = 0xFF336699u;
    out.push_back({"pixel.tga", TgaEncoder::encode(&one, 1, 1)});

    std::vector<uint8_t> rgb(16 * 8 * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 5);
    std::string jpeg;
    UString error;
    if (JpegEncoder::encode(rgb.data(), 16, 8, 3, false, 60, jpeg, error)) out.push_back({"small.jpg", jpeg});
    if (JpegEncoder::encode(rgb.data(), 3, 2, 3, true, 95, jpeg, error)) out.push_back({"tiny.jpg", jpeg});
    return out;
}

}  // namespace

const FuzzTarget kFuzzTarget = {"image", true, nullptr, seeds, run};
