// Images in memory: choosing the decoder by name, the pixel byte counter through decoding,
// release and halving, delayed decoding, the mode change, halving, clearing and blitting.
#include <cstring>

#include "FileManager.h"
#include "ImageFixtures.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "TestSupport.h"
#include "TgaEncoder.h"

using imagetest::rgba;

namespace {

class MemoryImageFileTest : public imagetest::ImageFileTest {
protected:
    // Encodes a w by h TGA with every pixel set to one colour and writes it as a fixture,
    // returning its path. 100 by 50 gives 5000 pixels.
    UString tgaOfSize(const std::string& name, int w, int h) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, rgba(1, 2, 3, 4));
        return fixture(name, TgaEncoder::encode(pixels.data(), w, h));
    }
};

// A MemoryImageFile reports QelBase's class, not one of its own.
TEST_F(MemoryImageFileTest, AnswersWithTheClassOfItsBase) {
    MemoryImageFile image(1, 1);
    EXPECT_EQ(image.getClass(), QelBase::staticClass());
}

TEST_F(MemoryImageFileTest, ChoosesTheDecoderByName) {
    // ".tga" anywhere wins over ".jpg"; the test is case-sensitive.
    MemoryImageFile both(fixture("a.tga.jpg", imagetest::exampleTga()), 0);
    // Width 2 and alpha come from the example TGA, which shows the TGA decoder read "a.tga.jpg".
    EXPECT_EQ(both.width, 2);
    EXPECT_TRUE(both.bHasAlpha);
    const UString png = fixture("a.png", imagetest::exampleTga());
    const UString capitals = fixture("b.TGA", imagetest::exampleTga());
    // The fatal message names the full path and unpurge(), so construction decodes through
    // unpurge.
    EXPECT_QEL_FATAL(MemoryImageFile image(png, 0), "Unknown image format (" + dir.file("a.png") + ").\n Function: unpurge()");
    EXPECT_QEL_FATAL(MemoryImageFile image(capitals, 0), "Unknown image format (");
}

TEST_F(MemoryImageFileTest, CountsPixelsWhileHeld) {
    const int32_t before = residentImageBytes;
    const int32_t filesBefore = residentMemoryFileBytes;
    MemoryImageFile image(tgaOfSize("a.tga", 100, 50), 0);
    // 100 x 50 pixels at 4 bytes each make 20000 bytes.
    EXPECT_EQ(residentImageBytes, before + 20000);
    EXPECT_EQ(residentMemoryFileBytes, filesBefore);   // the file's bytes went after decoding
    image.releasePixels();
    EXPECT_EQ(image.pImageData, nullptr);
    EXPECT_EQ(residentImageBytes, before);
    // unpurge decodes the file again and restores the full count.
    image.unpurge();
    EXPECT_EQ(residentImageBytes, before + 20000);
    // Halving gives 50 x 25 = 1250 pixels, which is 5000 bytes.
    image.halveSize();
    EXPECT_EQ(residentImageBytes, before + 5000);
    image.releasePixels();
    EXPECT_EQ(residentImageBytes, before);
    {
        // A blank 10 x 10 image counts 400 bytes, and its destructor gives them back.
        MemoryImageFile blank(10, 10);
        EXPECT_EQ(residentImageBytes, before + 400);
    }
    EXPECT_EQ(residentImageBytes, before);
}

TEST_F(MemoryImageFileTest, DelayedImagesDecodeOnUnpurge) {
    const UString path = tgaOfSize("d.tga", 4, 4);
    theEngine->bEnableDelayedLoad = true;
    // With delayed loading on, construction reads no pixels and leaves width and alpha unset until
    // unpurge.
    MemoryImageFile image(path, MemoryFile::DELAYED_LOAD);
    EXPECT_EQ(image.pImageData, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_FALSE(image.bHasAlpha);
    image.unpurge();
    ASSERT_NE(image.pImageData, nullptr);
    EXPECT_EQ(image.width, 4);
    EXPECT_TRUE(image.bHasAlpha);
    theEngine->bEnableDelayedLoad = false;
}

TEST_F(MemoryImageFileTest, LosingTheDisplayReleasesOnlyFileImages) {
    MemoryImageFile file(tgaOfSize("m.tga", 2, 2), 0);
    MemoryImageFile blank(2, 2);
    struct Case { int32_t from, to; bool released; };
    // Only a change into MODE_LOST drops the pixels of an image built from a file. The blank image
    // keeps its pixels in every case.
    const Case cases[] = {{MODE_OK, MODE_INACTIVE, false}, {MODE_LOST, MODE_INACTIVE, false}, {MODE_INACTIVE, MODE_LOST, true}};
    for (const Case& c : cases) {
        // Reloads the pixels an earlier case released, so each case starts with pixels held.
        file.unpurge();
        file.onQELmodeChange(c.from, c.to);
        blank.onQELmodeChange(c.from, c.to);
        EXPECT_EQ(file.pImageData == nullptr, c.released) << c.from << "->" << c.to;
        EXPECT_NE(blank.pImageData, nullptr);
    }
}

TEST_F(MemoryImageFileTest, HalvingAveragesEachBlockAndDropsTheOddEdge) {
    MemoryImageFile image(5, 3);
    for (int i = 0; i < 15; ++i) image.pImageData[i] = rgba(9, 9, 9, 9);
    image.pImageData[0] = rgba(1, 255, 0, 4);
    image.pImageData[1] = rgba(2, 255, 0, 4);
    image.pImageData[5] = rgba(3, 254, 0, 4);
    image.pImageData[6] = rgba(5, 255, 1, 3);
    // 5 x 3 halves to 2 x 1, dropping the fifth column and the third row. The first output pixel
    // averages indices 0, 1, 5 and 6.
    image.halveSize();
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.pImageData[0], rgba(2, 254, 0, 3));   // 11/4, 1019/4, 1/4, 15/4 rounded down
    // The second block (indices 2, 3, 7 and 8) is all 9s, so its average stays 9.
    EXPECT_EQ(image.pImageData[1], rgba(9, 9, 9, 9));
}

TEST_F(MemoryImageFileTest, ClearSetsTheRectangle) {
    MemoryImageFile image(4, 3);
    for (int i = 0; i < 12; ++i) image.pImageData[i] = 0x12345678u;
    const IntRect rect(1, 1, 3, 3);   // left, top, bottom, right
    image.clear(&rect, true);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // Right and bottom are exclusive: the rectangle (1,1,3,3) covers columns 1-2 and rows
            // 1-2. With true the cleared pixels become 0x00FFFFFF.
            const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
            EXPECT_EQ(image.pImageData[y * 4 + x], inside ? 0x00FFFFFFu : 0x12345678u) << x << "," << y;
        }
    const IntRect empty(2, 2, 2, 2);
    // A rectangle of zero width and height writes nothing, so pixel (2,2) keeps its earlier value.
    image.clear(&empty, false);
    EXPECT_EQ(image.pImageData[2 * 4 + 2], 0x00FFFFFFu);
    const IntRect beyond(-5, -5, 100, 100);   // clipped, never written past the block
    image.clear(&beyond, true);
    // A null rectangle means the whole image, and with false every pixel becomes 0.
    image.clear(nullptr, false);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(image.pImageData[i], 0u);
}

TEST_F(MemoryImageFileTest, BlitCopiesRowsAndRefusesWhatDoesNotFit) {
    MemoryImageFile source(4, 4);
    // Each source pixel holds its own index with the top bit set, so 0x8000000F is index 15, the
    // bottom-right pixel.
    for (int i = 0; i < 16; ++i) source.pImageData[i] = static_cast<uint32_t>(i) | 0x80000000u;
    MemoryImageFile target(5, 5);
    const IntPoint fits(1, 1);
    // A null source rectangle means the whole 4 x 4 source. Placed at (1,1), it ends exactly on
    // the target's last row and column.
    target.blit(&source, nullptr, &fits);
    EXPECT_EQ(target.pImageData[0], 0u);
    EXPECT_EQ(target.pImageData[1 * 5 + 1], 0x80000000u);
    EXPECT_EQ(target.pImageData[4 * 5 + 4], 0x8000000Fu);
    const IntRect part(1, 2, 4, 3);   // columns 1-2 of rows 2-3
    // A null destination point means (0,0), so target pixel 0 gets source row 2, column 1 (index
    // 9), and target (1,1) gets row 3, column 2 (index 14).
    target.blit(&source, &part, nullptr);
    EXPECT_EQ(target.pImageData[0], 0x80000009u);
    EXPECT_EQ(target.pImageData[1 * 5 + 1], 0x8000000Eu);
    const IntPoint tooFar(2, 2);
    // At (2,2) the 4 x 4 source would reach column 6 of a 5-wide target, and the message quotes
    // the check that failed.
    EXPECT_QEL_FATAL(target.blit(&source, nullptr, &tooFar),
                     "Statement: destPoint->x>=0 && destPoint->y>=0 && destPoint->x+sourceRect->width()<=width && "
                     "destPoint->y+sourceRect->height()<=height");
    const IntRect outsideSource(2, 2, 6, 6);
    // A source rectangle reaching past the 4 x 4 source trips a separate assertion.
    EXPECT_QEL_FATAL(target.blit(&source, &outsideSource, nullptr), "Assertion failed.");
}

TEST_F(MemoryImageFileTest, SaveTgaIsUnimplemented) {
    MemoryImageFile image(1, 1);
    EXPECT_QEL_FATAL(image.saveTGA(utf8ToWide(dir.file("x.tga"))), "Error: Unimplemented\n Function: saveTGA()");
}

}  // namespace
