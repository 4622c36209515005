// TGA decoding: row and byte order, the ID field and colour map, the refusals of files it does not
// take and a table of damaged files, none of which may read outside its bytes; the encoder round trip.
#include <cstring>

#include "FileManager.h"
#include "ImageFixtures.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "TestSupport.h"
#include "TgaDecoder.h"
#include "TgaEncoder.h"

using imagetest::tga;
using imagetest::tgaHeader;

namespace {

// The byte count is width * height * 4 in size_t, taken from the decoded image's own size.
std::string pixelBytesOf(const DecodedImage& image) {
    return std::string(reinterpret_cast<const char*>(image.pixels.get()),
                       static_cast<size_t>(image.width) * image.height * 4);
}

DecodedImage decode(const std::string& bytes) {
    // A copy of exactly the file's length, so the address sanitizer sees any read past its end.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    // data() of an empty vector may or may not be null, so an empty file is always passed as
    // nullptr with length 0.
    return TgaDecoder::decode(exact.empty() ? nullptr : exact.data(), exact.size());
}

TEST(TgaDecoder, TurnsBottomUpBgraIntoTopDownRgba) {
    const DecodedImage image = decode(imagetest::exampleTga());
    ASSERT_TRUE(image.ok) << wideToUtf8(image.error);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    // The expected top row, 11 10 9 12 and 15 14 13 16, is the file's last row with the first and
    // third bytes of each pixel swapped.
    const std::string expected = {11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8};
    EXPECT_EQ(pixelBytesOf(image), expected);
}

// The padding byte 0x77 fills the skipped bytes, so starting too early would put 0x77 into the
// pixel instead of 3, 2, 1, 4. Three 24-bit entries take 9 bytes. Four 15-bit entries take 2 bytes
// each, so 8 bytes, plus a 2-byte ID field. A length with map type 0 must skip nothing.
TEST(TgaDecoder, StartsThePixelsAfterTheIdFieldAndTheColourMap) {
    const std::string pixels = {1, 2, 3, 4};
    struct Case { const char* what; uint8_t idLength; uint8_t mapType; uint16_t mapLength; uint8_t mapBits; size_t extra; };
    const Case cases[] = {
        {"ID field", 5, 0, 0, 0, 5},
        {"colour map of 3 x 24 bits", 0, 1, 3, 24, 9},
        {"both, 15-bit entries", 2, 1, 4, 15, 2 + 8},
        {"map length without a map", 0, 0, 7, 24, 0},
    };
    for (const Case& c : cases) {
        TgaHeader h = tgaHeader(1, 1);
        h.idLength = c.idLength;
        h.colourMapType = c.mapType;
        h.colourMapLength = c.mapLength;
        h.colourMapEntryBits = c.mapBits;
        const DecodedImage image = decode(tga(h, pixels, std::string(c.extra, '\x77')));
        ASSERT_TRUE(image.ok) << c.what << ": " << wideToUtf8(image.error);
        EXPECT_EQ(image.pixels[0], imagetest::rgba(3, 2, 1, 4)) << c.what;
    }
}

TEST(TgaDecoder, ReadsSizesAsUnsigned) {
    // 40000 x 1 would be negative as a signed 16-bit width.
    const DecodedImage image = decode(tga(tgaHeader(40000, 1), std::string(40000 * 4, '\x01')));
    ASSERT_TRUE(image.ok) << wideToUtf8(image.error);
    EXPECT_EQ(image.width, 40000);
    EXPECT_EQ(image.height, 1);
}

TEST(TgaDecoder, RefusesWhatItCannotDecode) {
    struct Case { const char* what; std::string bytes; const char* message; };
    // The lambda builds a 2x2 header, changes it and appends the given number of filler bytes: 16
    // for 2*2*4, or 12 for 24-bit pixels.
    auto with = [](void (*change)(TgaHeader&), size_t pixelBytes) {
        TgaHeader h = tgaHeader(2, 2);
        change(h);
        return tga(h, std::string(pixelBytes, '\x10'));
    };
    // The huge case must be refused by size, not as cut short, since 65535 * 65535 * 4 bytes is
    // far beyond the 16 present. The 65535 entries of 32 bits in the colour map case would need
    // 262140 bytes before the pixels.
    const Case cases[] = {
        {"run-length encoded", with([](TgaHeader& h) { h.imageType = 10; }, 16), "TGA is compressed."},
        {"colour-mapped", with([](TgaHeader& h) { h.imageType = 1; }, 16), "TGA is compressed."},
        {"24-bit", with([](TgaHeader& h) { h.bitsPerPixel = 24; }, 12), "TGA depth is not 32 bits"},
        {"top-down", with([](TgaHeader& h) { h.descriptor |= 0x20; }, 16), "TGA is flipped vertically."},
        {"empty file", "", "TGA header is cut short."},
        {"half a header", std::string(9, '\0'), "TGA header is cut short."},
        {"zero width", with([](TgaHeader& h) { h.width = 0; }, 16), "TGA size 0x2 is empty."},
        {"zero height", with([](TgaHeader& h) { h.height = 0; }, 16), "TGA size 2x0 is empty."},
        {"one byte short", with([](TgaHeader&) {}, 15), "TGA pixel data is cut short (15 of 16 bytes)."},
        {"header only", with([](TgaHeader&) {}, 0), "TGA pixel data is cut short (0 of 16 bytes)."},
        {"ID field eats the pixels", with([](TgaHeader& h) { h.idLength = 200; }, 16), "TGA pixel data is cut short"},
        {"colour map past the end", with([](TgaHeader& h) { h.colourMapType = 1; h.colourMapLength = 65535; h.colourMapEntryBits = 32; }, 16),
         "TGA pixel data is cut short"},
        {"huge size, few bytes", with([](TgaHeader& h) { h.width = 65535; h.height = 65535; }, 16), "TGA size 65535x65535 is too large."},
    };
    for (const Case& c : cases) {
        const DecodedImage image = decode(c.bytes);
        // A refusal leaves no pixel buffer and names loadTGA as the failing function.
        EXPECT_FALSE(image.ok) << c.what;
        EXPECT_EQ(image.pixels, nullptr) << c.what;
        EXPECT_STREQ(image.errorFunction, "loadTGA") << c.what;
        EXPECT_THAT(wideToUtf8(image.error), testing::HasSubstr(c.message)) << c.what;
    }
}

TEST(TgaEncoder, WritesWhatTheDecoderReadsBack) {
    const uint32_t pixels[6] = {imagetest::rgba(1, 2, 3, 4), imagetest::rgba(5, 6, 7, 8), imagetest::rgba(9, 10, 11, 0),
                                imagetest::rgba(255, 0, 0, 255), imagetest::rgba(0, 255, 0, 128), imagetest::rgba(0, 0, 255, 1)};
    // Six pixels of 4 bytes after the 18-byte header make 42 bytes. Byte 2 is the image type, 2
    // for uncompressed true colour, and byte 16 is the bit depth.
    const std::string file = TgaEncoder::encode(pixels, 3, 2);
    ASSERT_EQ(file.size(), 18u + 24u);
    EXPECT_EQ(file[2], 2);
    EXPECT_EQ(file[16], 32);
    EXPECT_EQ(file[17] & 0x20, 0);   // bottom row first
    const DecodedImage image = decode(file);
    ASSERT_TRUE(image.ok);
    // The decoded buffer must equal the input byte for byte, so the encoder writes its rows and
    // channel order exactly as the decoder reverses them.
    EXPECT_EQ(std::memcmp(image.pixels.get(), pixels, sizeof pixels), 0);
    // A zero width, or a width of 70000 that does not fit the 16-bit size field, yields an empty
    // string instead of a file.
    EXPECT_TRUE(TgaEncoder::encode(pixels, 0, 2).empty());
    EXPECT_TRUE(TgaEncoder::encode(pixels, 70000, 1).empty());
}

// The fatal reports as the engine raises them while decoding an image file.
using TgaFileTest = imagetest::ImageFileTest;

TEST_F(TgaFileTest, DecodesThroughTheImage) {
    MemoryImageFile image(fixture("a.tga", imagetest::exampleTga()), 0);
    ASSERT_NE(image.pImageData, nullptr);
    EXPECT_TRUE(image.bHasAlpha);
    EXPECT_EQ(image.pImageData[0], imagetest::rgba(11, 10, 9, 12));
    // Index 3 is the last pixel of the 2x2 image.
    EXPECT_EQ(image.pImageData[3], imagetest::rgba(7, 6, 5, 8));
    // Only the pixels stay: the file's bytes are given back.
    EXPECT_FALSE(image.isLoaded());
}

TEST_F(TgaFileTest, BadFilesAreFatalWithTheirMessage) {
    TgaHeader rle = tgaHeader(2, 2);
    rle.imageType = 10;
    TgaHeader deep = tgaHeader(2, 2);
    deep.bitsPerPixel = 24;
    TgaHeader flipped = tgaHeader(2, 2);
    // 0x28 sets the top-down bit 0x20 along with 0x08 in the low bits.
    flipped.descriptor = 0x28;
    const UString compressed = fixture("rle.tga", tga(rle, std::string(16, 'x')));
    const UString depth = fixture("deep.tga", tga(deep, std::string(12, 'x')));
    const UString topDown = fixture("flipped.tga", tga(flipped, std::string(16, 'x')));
    // The header promises 16 pixel bytes but only 8 follow.
    const UString shortFile = fixture("short.tga", tga(tgaHeader(2, 2), std::string(8, 'x')));
    // Each report names the damaged file.
    EXPECT_QEL_FATAL(MemoryImageFile image(compressed, 0), "Error: TGA is compressed. (" + wideToUtf8(compressed) + ")\n Function: loadTGA()");
    // The depth report is matched twice, once for its text and once for the file name in brackets.
    EXPECT_QEL_FATAL(MemoryImageFile image(depth, 0), "TGA depth is not 32 bits");
    EXPECT_QEL_FATAL(MemoryImageFile image(depth, 0), "(" + wideToUtf8(depth) + ")");
    EXPECT_QEL_FATAL(MemoryImageFile image(topDown, 0), "TGA is flipped vertically. (" + wideToUtf8(topDown) + ")");
    EXPECT_QEL_FATAL(MemoryImageFile image(shortFile, 0), "TGA pixel data is cut short (8 of 16 bytes). (" + wideToUtf8(shortFile) + ")");
}

}  // namespace
