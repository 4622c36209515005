// MemoryImageFile: decoding through TgaDecoder and JpegDecoder, JPEG writing through JpegEncoder,
// and the pixel operations. Every block of pixels is counted in residentImageBytes while held.
#include "MemoryImageFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "DecodedImage.h"
#include "ErrorManager.h"
#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "Logger.h"
#include "Qel.h"
#include "DataSourceScope.h"
#include "SafeFileWriter.h"
#include "TgaDecoder.h"

namespace {

// Four bytes per 32-bit pixel. Every change to residentImageBytes goes through this formula, on
// allocation and on release alike, so the counter comes back to where it was.
int32_t byteSize(int32_t width, int32_t height) { return width * height * 4; }

}  // namespace

MemoryImageFile::MemoryImageFile(const UString& fileName, int32_t flags) : MemoryFile(fileName, flags) {
    // With deferred loading, only the base constructor's file check has run; the pixels come with
    // a later unpurge.
    if ((flags & DELAYED_LOAD) && theEngine->bEnableDelayedLoad) return;
    unpurge();
}

MemoryImageFile::MemoryImageFile(int32_t width_, int32_t height_) : MemoryFile(UString(), 0) {
    QEL_ASSERT(width_ >= 0 && height_ >= 0);
    bHasAlpha = true;
    width = width_;
    height = height_;
    // The trailing () zeroes the block, so a blank image starts as transparent black.
    pImageData = new uint32_t[static_cast<size_t>(width) * height]();
    residentImageBytes += byteSize(width, height);
}

MemoryImageFile::~MemoryImageFile() { freePixels(); }

void MemoryImageFile::freePixels() {
    if (pImageData == nullptr) return;
    residentImageBytes -= byteSize(width, height);
    delete[] pImageData;
    pImageData = nullptr;
}

void MemoryImageFile::unpurge() {
    // Nothing to do when the pixels are already decoded or the image is a blank one.
    if (pImageData != nullptr || name.empty()) return;
    const DataSourceScope decoding(name);
    load();
    // Case-sensitive and anywhere in the name: "a.tga.jpg" is a TGA, "a.TGA" is unknown.
    if (name.find(L".tga") != UString::npos)
        loadTGA();
    else if (name.find(L".jpg") != UString::npos)
        loadJPG();
    else
        QEL_ERROR(formatString(L"Unknown image format (%s).", name.c_str()));
    // Once decoded, the encoded bytes are not needed: purge lets them go and lowers
    // residentMemoryFileBytes, so only the pixels stay held.
    purge();
}

void MemoryImageFile::releasePixels() {
    if (name.empty()) return;
    freePixels();
}

void MemoryImageFile::takePixels(DecodedImage& decoded) {
    // The decoder knows what is wrong, the image knows which file it is: the report says both.
    if (!decoded.ok) ErrorManager::fatal(decoded.error + L" (" + name + L")", decoded.errorFunction, __FILE__, __LINE__);
    // The old pixels go first, counted with the old width and height; changing the sizes before
    // this would subtract the new size from the counter.
    freePixels();
    width = decoded.width;
    height = decoded.height;
    // The image now owns the decoder's block; release leaves decoded without it.
    pImageData = decoded.pixels.release();
    residentImageBytes += byteSize(width, height);
}

void MemoryImageFile::loadTGA() {
    // A negative length is passed on as zero bytes.
    DecodedImage decoded = TgaDecoder::decode(bytes.data, bytes.length > 0 ? static_cast<size_t>(bytes.length) : 0);
    takePixels(decoded);
    // Only TGA sets bHasAlpha; loadJPG leaves the flag as it was.
    bHasAlpha = true;
}

void MemoryImageFile::loadJPG() {
    DecodedImage decoded = JpegDecoder::decode(bytes.data, bytes.length > 0 ? static_cast<size_t>(bytes.length) : 0);
    takePixels(decoded);
}

void MemoryImageFile::saveTGA(const UString&) { QEL_ERROR(UString(L"Unimplemented")); }

bool MemoryImageFile::saveJPG(const UString& fileName, int32_t quality) {
    std::string jpeg;
    UString error;
    // The pixels go to the encoder as 4 bytes per sample. A compression failure ends in
    // ErrorManager::fatal, so only a failed write returns false.
    if (!JpegEncoder::encode(reinterpret_cast<const uint8_t*>(pImageData), width, height, 4, false, quality, jpeg,
                             error))
        ErrorManager::fatal(error, "my_error_exit", __FILE__, __LINE__);
    return SafeFileWriter::writeFile(fileName, jpeg.data(), jpeg.size());
}

void MemoryImageFile::halveSize() {
    QEL_LOG(L"Halving texture size (original size: %dx%d)", width, height);
    if (pImageData == nullptr) return;
    // Integer halving drops an odd last row or column: a 5 x 3 image becomes 2 x 1, built from the
    // top-left 4 x 2 pixels.
    const int32_t newWidth = width / 2;
    const int32_t newHeight = height / 2;
    uint32_t* halved = new uint32_t[static_cast<size_t>(newWidth) * newHeight];
    for (int32_t y = 0; y < newHeight; ++y) {
        const uint32_t* upper = pImageData + static_cast<size_t>(2 * y) * width;
        const uint32_t* lower = upper + width;
        for (int32_t x = 0; x < newWidth; ++x) {
            const uint32_t a = upper[2 * x], b = upper[2 * x + 1], c = lower[2 * x], d = lower[2 * x + 1];
            uint32_t pixel = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Each byte lane is summed on its own (at most 1020, so nothing carries into the
                // next lane) and the average is truncated: 10, 11, 11 and 11 give 43 / 4 = 10.
                const uint32_t sum = (a >> shift & 0xFF) + (b >> shift & 0xFF) + (c >> shift & 0xFF) + (d >> shift & 0xFF);
                pixel |= (sum / 4) << shift;
            }
            halved[static_cast<size_t>(y) * newWidth + x] = pixel;
        }
    }
    delete[] pImageData;
    // The counter moves by the difference, because the old block was deleted without freePixels.
    residentImageBytes += byteSize(newWidth, newHeight) - byteSize(width, height);
    pImageData = halved;
    width = newWidth;
    height = newHeight;
}

void MemoryImageFile::clear(const IntRect* rect, bool fill) {
    if (pImageData == nullptr) return;
    IntRect r = rect ? *rect : IntRect(0, 0, height, width);
    // Never write outside the block, whatever rectangle comes in.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, width);
    r.bottom = std::min(r.bottom, height);
    const uint32_t value = fill ? 0x00FFFFFFu : 0u;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) pImageData[static_cast<size_t>(y) * width + x] = value;
}

void MemoryImageFile::blit(const MemoryImageFile* source, const IntRect* sourceRect_, const IntPoint* destPoint_) {
    const IntRect whole(0, 0, source->height, source->width);
    const IntPoint origin(0, 0);
    const IntRect* sourceRect = sourceRect_ ? sourceRect_ : &whole;
    const IntPoint* destPoint = destPoint_ ? destPoint_ : &origin;
    QEL_ASSERT(destPoint->x>=0 && destPoint->y>=0 && destPoint->x+sourceRect->width()<=width && destPoint->y+sourceRect->height()<=height);
    // The source side is checked as well: a rectangle outside the source would read past its block.
    QEL_ASSERT(sourceRect->left>=0 && sourceRect->top>=0 && sourceRect->right<=source->width && sourceRect->bottom<=source->height);
    // The assertions come before this early return, so even an empty rectangle is checked against
    // both images.
    if (sourceRect->isEmpty() || pImageData == nullptr || source->pImageData == nullptr) return;
    const size_t rowBytes = static_cast<size_t>(sourceRect->width()) * sizeof(uint32_t);
    for (int32_t i = 0; i < sourceRect->height(); ++i) {
        // Row i of the source rectangle starts at (top + i) * source width + left: with left 2,
        // top 1 and a source width of 8, i = 0 starts at element 10.
        const uint32_t* from = source->pImageData + static_cast<size_t>(sourceRect->top + i) * source->width + sourceRect->left;
        uint32_t* to = pImageData + static_cast<size_t>(destPoint->y + i) * width + destPoint->x;
        std::memmove(to, from, rowBytes);   // a blit within one image may overlap
    }
}

void MemoryImageFile::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    // Pixels go back only on the step from inactive to lost. releasePixels keeps a blank image's
    // pixels, which have no file to be decoded from again.
    if (oldMode == MODE_INACTIVE && newMode == MODE_LOST) releasePixels();
}
