// Small image files made by the tests themselves: TGA files with any header field set, JPEG files
// of any colour space straight from libjpeg, and whole files written where the engine reads them.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "FileManager.h"
#include "Qel.h"
#include "TestSupport.h"
#include "TextUtils.h"
#include "TgaHeader.h"

namespace imagetest {

inline uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

// A TGA file: header fields from h, then the ID field, the colour map bytes and the pixel bytes
// exactly as given (file order: rows bottom up, B G R A).
inline std::string tga(const TgaHeader& h, const std::string& pixelBytes, const std::string& idAndMap = "") {
    std::string bytes(TgaHeader::kSize, '\0');
    h.write(reinterpret_cast<uint8_t*>(&bytes[0]));
    return bytes + idAndMap + pixelBytes;
}

inline TgaHeader tgaHeader(uint16_t width, uint16_t height) {
    TgaHeader h;
    h.imageType = 2;
    h.width = width;
    h.height = height;
    h.bitsPerPixel = 32;
    h.descriptor = 8;
    return h;
}

// A 2 x 2 example file: stored rows 1..8 and 9..16.
inline std::string exampleTga() {
    std::string pixels;
    for (int i = 1; i <= 16; ++i) pixels += static_cast<char>(i);
    return tga(tgaHeader(2, 2), pixels);
}

struct JpegErrorJump {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

inline void jumpOut(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrorJump*>(cinfo->err)->jump, 1); }

// A JPEG of width x height in the given colour space, every pixel the same samples.
inline std::string jpegOf(int width, int height, J_COLOR_SPACE space, int components, std::vector<uint8_t> sample,
                          int quality = 95) {
    std::string out;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_compress_struct cinfo = {};
    JpegErrorJump errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpOut;
    std::vector<uint8_t> row(static_cast<size_t>(width) * components);
    for (int x = 0; x < width; ++x)
        for (int c = 0; c < components; ++c) row[static_cast<size_t>(x) * components + c] = sample[c];
    if (setjmp(errors.jump) == 0) {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &buffer, &size);
        cinfo.image_width = width;
        cinfo.image_height = height;
        cinfo.input_components = components;
        cinfo.in_color_space = space;
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, quality, TRUE);
        jpeg_start_compress(&cinfo, TRUE);
        JSAMPROW rows[1] = {row.data()};
        while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, rows, 1);
        jpeg_finish_compress(&cinfo);
        out.assign(reinterpret_cast<const char*>(buffer), size);
    }
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

inline std::string rgbJpeg(int width, int height, uint8_t r, uint8_t g, uint8_t b, int quality = 95) {
    return jpegOf(width, height, JCS_RGB, 3, {r, g, b}, quality);
}

// A bare engine reading from disk, and image files written into a private folder for it.
class ImageFileTest : public testing::Test {
protected:
    // Writes the bytes as dir/name and returns the name the engine opens them by.
    UString fixture(const std::string& name, const std::string& bytes) {
        qeltest::writeFileBytes(dir.file(name), bytes);
        theEngine->fileManager->bForceDisk = true;
        return utf8ToWide(dir.file(name));
    }
    qeltest::BareEngine engine;
    qeltest::TempDir dir;
};

}  // namespace imagetest
