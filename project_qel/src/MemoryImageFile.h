// MemoryImageFile: an image in memory as 32-bit RGBA pixels, decoded from a TGA or JPEG data file
// or created blank to be drawn into. Owns its pixels; a decoded image gives them back when the
// display is lost and decodes its file again on unpurge.
#pragma once

#include <cstdint>

#include "IntPoint.h"
#include "IntRect.h"
#include "MemoryFile.h"
#include "TextUtils.h"

struct DecodedImage;

// Bytes of pixels all images hold together, for the statistics overlay (defined with the engine).
extern int32_t residentImageBytes;

class MemoryImageFile : public MemoryFile {
public:
    // A file image; with DELAYED_LOAD and delayed loading on, only checks that the file exists.
    MemoryImageFile(const UString& name, int32_t flags);
    // A blank image of width x height pixels (all zero), with alpha.
    MemoryImageFile(int32_t width, int32_t height);
    ~MemoryImageFile() override;
    MemoryImageFile(const MemoryImageFile&) = delete;
    MemoryImageFile& operator=(const MemoryImageFile&) = delete;

    // Decodes the file when the image has a name and no pixels; the file's bytes are let go after.
    void unpurge();
    // A file image gives its pixels back; a blank image keeps them.
    void releasePixels();
    void loadTGA();
    void loadJPG();
    [[noreturn]] void saveTGA(const UString& fileName);
    // Writes the image (alpha dropped) as JPEG. False, without a report, when the file cannot be
    // written; a compression failure is fatal.
    bool saveJPG(const UString& fileName, int32_t quality);
    // Halves both sizes, averaging each 2 x 2 block byte by byte; an odd last row or column goes.
    void halveSize();
    // The rectangle (null: the whole image) becomes 0x00FFFFFF with fill, transparent black without.
    void clear(const IntRect* rect, bool fill);
    // Copies a rectangle of source (null: all of it) to destPoint (null: 0, 0), alpha included.
    void blit(const MemoryImageFile* source, const IntRect* sourceRect, const IntPoint* destPoint);

    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;

    bool bHasAlpha = false;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t* pImageData = nullptr;   // width * height pixels, rows from the top; owned

private:
    // Takes decoded pixels, or reports the decoder's failure; keeps the byte counter right.
    void takePixels(DecodedImage& decoded);
    void freePixels();
};
