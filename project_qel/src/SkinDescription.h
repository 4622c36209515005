// SkinDescription: what a texture must know before it loads any pixels: the image's size, whether
// it has alpha, and the frames its skins cut out of it. Read from the image and its "Skin %d" ini
// file on disk, or from the binary preload record in the data archive; both give the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "TextUtils.h"

class MemoryIniFile;

// One frame of the image, in pixels of the image as stored, y growing downwards.
struct SkinFrame {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originAdjustX = 0;
    int32_t originAdjustY = 0;
    bool operator==(const SkinFrame& o) const {
        return left == o.left && top == o.top && width == o.width && height == o.height &&
               originAdjustX == o.originAdjustX && originAdjustY == o.originAdjustY;
    }
};

// The preload record, little-endian:
//   0  int32 always 1 (ignored)      4  int32 width      8  int32 height
//  12  uint8 alpha (1/0)            13  3 bytes padding, written as zero, ignored
//  16  int32 frame count N          20 + 24 * i: left, top, width, height,
//                                                  origin_adjust_x, origin_adjust_y (int32 each)
class SkinDescription {
public:
    static constexpr size_t kHeaderSize = 20;
    static constexpr size_t kFrameSize = 24;
    // The largest side an image of ours can have (TGA and JPEG store sizes in 16 bits).
    static constexpr int32_t kMaxImageSide = 65535;

    int32_t width = 0;
    int32_t height = 0;
    bool bHasAlpha = false;
    std::vector<SkinFrame> frames;

    // The companion files of an image: "gfx/a.tga" -> "gfx/a.tga.ini" -> "gfx/a.tga.ini.preload".
    static UString iniName(const UString& imageName) { return imageName + L".ini"; }
    static UString preloadName(const UString& imageName) { return iniName(imageName) + L".preload"; }

    // Parses a record. False when malformed: shorter than its header, a size that is not positive
    // or larger than any image can be, a negative count, a length other than the header plus
    // count frames, or a frame whose right or bottom edge lies beyond the 32-bit range.
    static bool read(const uint8_t* p, size_t available, SkinDescription& out);
    // The record's bytes.
    ByteBuffer toRecord() const;

    // The frames of a skin ini file: one per section, the sections read as "Skin 0" .. "Skin N-1".
    // A missing required key is fatal through the ini file. Size and alpha stay as they are.
    void readFrames(MemoryIniFile& ini);
    // The text of an ini file whose readFrames gives these frames (origin keys only when not 0).
    std::string toIniText() const;

    // The record for a texture of this image, as the texture's constructor asks for it: built from
    // the image and its ini file on disk when the file manager reads from disk, otherwise the
    // archive's preload entry unchanged. The caller owns the buffer.
    static ByteBuffer readSkinDescription(const UString& imageName);
    // readSkinDescription, parsed; a damaged record is fatal.
    static SkinDescription load(const UString& imageName);

private:
    static int32_t countSections(const MemoryIniFile& ini);
};
