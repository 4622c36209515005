// JPEG decoding and writing: colours with opaque alpha, greyscale and CMYK refused, a table of
// damaged files that end in a report and never read past their bytes, and quality-60 files that
// read back.
#include <cstdlib>
#include <cstring>

#include "FileManager.h"
#include "ImageFixtures.h"
#include "JpegDecoder.h"
#include "JpegEncoder.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

DecodedImage decode(const std::string& bytes) {
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());   // exactly the file's length
    return JpegDecoder::decode(exact.empty() ? nullptr : exact.data(), exact.size());
}

int channel(uint32_t pixel, int i) { return static_cast<int>(pixel >> (8 * i) & 0xFF); }

void expectNear(uint32_t pixel, int r, int g, int b, int tolerance, const std::string& what) {
    EXPECT_NEAR(channel(pixel, 0), r, tolerance) << what;
    EXPECT_NEAR(channel(pixel, 1), g, tolerance) << what;
    EXPECT_NEAR(channel(pixel, 2), b, tolerance) << what;
    EXPECT_EQ(channel(pixel, 3), 255) << what;
}

// The first luminance quantisation value of a JPEG: 13 for libjpeg's quality 60.
int firstLuminanceQuant(const std::string& bytes) {
    jpeg_decompress_struct cinfo = {};
    imagetest::JpegErrorJump errors;
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = imagetest::jumpOut;
    int value = -1;
    if (setjmp(errors.jump) == 0) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        jpeg_read_header(&cinfo, TRUE);
        if (cinfo.quant_tbl_ptrs[0]) value = cinfo.quant_tbl_ptrs[0]->quantval[0];
    }
    jpeg_destroy_decompress(&cinfo);
    return value;
}

TEST(JpegDecoder, StoresColoursOpaque) {
    const DecodedImage image = decode(imagetest::rgbJpeg(16, 8, 10, 20, 30, 100));
    ASSERT_TRUE(image.ok) << wideToUtf8(image.error);
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 8);
    for (int i = 0; i < 16 * 8; ++i) expectNear(image.pixels[i], 10, 20, 30, 2, "pixel " + std::to_string(i));
}

TEST(JpegDecoder, RefusesAllButThreeComponents) {
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"greyscale", imagetest::jpegOf(8, 8, JCS_GRAYSCALE, 1, {128})},
        {"CMYK", imagetest::jpegOf(8, 8, JCS_CMYK, 4, {10, 20, 30, 40})},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        const DecodedImage image = decode(c.bytes);
        EXPECT_FALSE(image.ok) << c.what;
        EXPECT_STREQ(image.errorFunction, "loadJPG") << c.what;
        EXPECT_EQ(image.error, L"Not implemented.") << c.what;
    }
}

// The file with another frame marker and size in its frame header.
std::string withFrame(std::string bytes, uint8_t marker, int width, int height) {
    const size_t at = bytes.find("\xFF\xC0");
    if (at == std::string::npos) return std::string();
    bytes[at + 1] = static_cast<char>(marker);
    bytes[at + 5] = static_cast<char>(height >> 8);
    bytes[at + 6] = static_cast<char>(height & 0xFF);
    bytes[at + 7] = static_cast<char>(width >> 8);
    bytes[at + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

TEST(JpegDecoder, AHeaderClaimingMoreThanTheDataHoldsEndsAtOnce) {
    // A few hundred bytes that claim 20000 x 20000 pixels: libjpeg would fill the missing rows
    // with blank data for minutes, into gigabytes.
    const std::string small = imagetest::rgbJpeg(16, 8, 10, 20, 30, 100);
    struct Case { const char* what; std::string bytes; const char* message; };
    const Case cases[] = {
        {"baseline", withFrame(small, 0xC0, 20000, 20000), "premature end of data segment"},
        // Its whole-image buffers would be set aside before the first scan is read.
        {"progressive", withFrame(small, 0xC2, 20000, 20000), "Backing store not supported"},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.bytes.empty()) << c.what;
        const DecodedImage image = decode(c.bytes);
        EXPECT_FALSE(image.ok) << c.what;
        EXPECT_STREQ(image.errorFunction, "my_error_exit") << c.what;
        EXPECT_THAT(wideToUtf8(image.error), testing::HasSubstr(c.message)) << c.what;
    }
}

TEST(JpegDecoder, DamagedFilesEndInAReport) {
    const std::string good = imagetest::rgbJpeg(32, 32, 200, 100, 50);
    // An APP1 segment whose length runs far past the end: libjpeg skips it through our source.
    const std::string longSkip = std::string("\xFF\xD8\xFF\xE1\xFF\xF0", 6) + "abc";
    struct Case { const char* what; std::string bytes; const char* function; const char* message; };
    const Case cases[] = {
        {"empty", "", "kb_fill_input_buffer", "Should not ever be called."},
        {"not a JPEG", "GIF89a........", "my_error_exit", "Not a JPEG file"},
        {"start marker only", "\xFF\xD8", "kb_fill_input_buffer", "Should not ever be called."},
        {"cut in the header", good.substr(0, 100), "kb_fill_input_buffer", "Should not ever be called."},
        {"cut in the data", good.substr(0, good.size() - 40), "kb_fill_input_buffer", "Should not ever be called."},
        {"skip past the end", longSkip, "kb_fill_input_buffer", "Should not ever be called."},
        {"frame header with no size", std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x00\x00\x00\x01\x01\x11\x00\xFF\xD9", 17),
         "my_error_exit", ""},
    };
    for (const Case& c : cases) {
        const DecodedImage image = decode(c.bytes);
        EXPECT_FALSE(image.ok) << c.what;
        EXPECT_EQ(image.pixels, nullptr) << c.what;
        EXPECT_STREQ(image.errorFunction, c.function) << c.what;
        EXPECT_THAT(wideToUtf8(image.error), testing::HasSubstr(c.message)) << c.what;
    }
}

TEST(JpegEncoder, WritesQuality60ThatReadsBack) {
    // Two flat halves: red on the left, blue on the right, on 8-pixel block boundaries.
    const int w = 32, h = 16;
    std::vector<uint32_t> pixels(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = x < 16 ? imagetest::rgba(220, 30, 30, 0) : imagetest::rgba(30, 30, 220, 0);
    std::string jpeg;
    UString error;
    ASSERT_TRUE(JpegEncoder::encode(reinterpret_cast<const uint8_t*>(pixels.data()), w, h, 4, false, 60, jpeg, error));
    EXPECT_EQ(firstLuminanceQuant(jpeg), 13);
    const DecodedImage image = decode(jpeg);
    ASSERT_TRUE(image.ok);
    expectNear(image.pixels[2 * w + 2], 220, 30, 30, 12, "left");
    expectNear(image.pixels[2 * w + 29], 30, 30, 220, 12, "right");
}

TEST(JpegEncoder, TakesRgbRowsBottomUp) {
    // Three bytes per pixel, the first row in memory is the bottom one (as the screen reads back).
    const int w = 8, h = 16;
    std::vector<uint8_t> rgb(w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgb[(y * w + x) * 3];
            p[0] = y < 8 ? 250 : 5;   // memory rows 0-7 (the bottom half) red
            p[1] = 5;
            p[2] = y < 8 ? 5 : 250;
        }
    std::string jpeg;
    UString error;
    ASSERT_TRUE(JpegEncoder::encode(rgb.data(), w, h, 3, true, 90, jpeg, error));
    const DecodedImage image = decode(jpeg);
    ASSERT_TRUE(image.ok);
    expectNear(image.pixels[1 * w + 3], 5, 5, 250, 12, "top");
    expectNear(image.pixels[14 * w + 3], 250, 5, 5, 12, "bottom");
}

TEST(JpegEncoder, RefusesImpossibleImages) {
    const uint8_t pixel[4] = {};
    std::string jpeg;
    UString error;
    EXPECT_FALSE(JpegEncoder::encode(pixel, 0, 1, 4, false, 60, jpeg, error));
    EXPECT_FALSE(JpegEncoder::encode(pixel, 1, 1, 2, false, 60, jpeg, error));
    EXPECT_FALSE(JpegEncoder::encode(nullptr, 1, 1, 4, false, 60, jpeg, error));
    // libjpeg's own limit comes back as its message, not as an exit.
    std::vector<uint8_t> wide(70000 * 4);
    EXPECT_FALSE(JpegEncoder::encode(wide.data(), 70000, 1, 4, false, 60, jpeg, error));
    EXPECT_THAT(wideToUtf8(error), testing::HasSubstr("65500"));
}

using JpegFileTest = imagetest::ImageFileTest;

TEST_F(JpegFileTest, DecodesWithoutAlpha) {
    MemoryImageFile image(fixture("a.jpg", imagetest::rgbJpeg(8, 8, 10, 20, 30, 100)), 0);
    ASSERT_NE(image.pImageData, nullptr);
    EXPECT_FALSE(image.bHasAlpha);
    expectNear(image.pImageData[0], 10, 20, 30, 2, "first pixel");
}

TEST_F(JpegFileTest, SaveJpgWritesQuality60WithoutAlpha) {
    MemoryImageFile image(16, 16);
    for (int i = 0; i < 256; ++i) image.pImageData[i] = imagetest::rgba(40, 160, 80, 0);   // alpha 0 everywhere
    const UString path = utf8ToWide(dir.file("shot.jpg"));
    theEngine->fileManager->bForceDisk = true;
    ASSERT_TRUE(image.saveJPG(path, 60));
    const std::string bytes = qeltest::readFileBytes(dir.file("shot.jpg"));
    EXPECT_EQ(firstLuminanceQuant(bytes), 13);
    MemoryImageFile back(path, 0);
    ASSERT_EQ(back.width, 16);
    ASSERT_EQ(back.height, 16);
    expectNear(back.pImageData[17], 40, 160, 80, 8, "colour shows though alpha was 0");
    // A file that cannot be created is no report.
    EXPECT_FALSE(image.saveJPG(utf8ToWide(dir.file("no/such/folder/x.jpg")), 60));
}

TEST_F(JpegFileTest, BadFilesAreFatalWithTheirMessage) {
    const UString grey = fixture("grey.jpg", imagetest::jpegOf(8, 8, JCS_GRAYSCALE, 1, {9}));
    const UString cut = fixture("cut.jpg", imagetest::rgbJpeg(16, 16, 1, 2, 3).substr(0, 200));
    const UString junk = fixture("junk.jpg", "this is no image at all");
    // Each report names the damaged file.
    EXPECT_QEL_FATAL(MemoryImageFile image(grey, 0), "Error: Not implemented. (" + wideToUtf8(grey) + ")\n Function: loadJPG()");
    EXPECT_QEL_FATAL(MemoryImageFile image(cut, 0),
                     "Error: Should not ever be called. (" + wideToUtf8(cut) + ")\n Function: kb_fill_input_buffer()");
    EXPECT_QEL_FATAL(MemoryImageFile image(junk, 0), "Function: my_error_exit()");
    EXPECT_QEL_FATAL(MemoryImageFile image(junk, 0), "(" + wideToUtf8(junk) + ")\n Function: my_error_exit()");
}

}  // namespace
