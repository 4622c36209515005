// The system font without a display: the glyph widths and shapes, measuring, and texts stored in
// its cache as bitmaps.
#include <gtest/gtest.h>

#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontGDI.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "Quad.h"
#include "TestSupport.h"
#include "Texture.h"

// Each string gives the widths of 16 glyphs, and the six rows cover 0x20 through 0x7F. Control
// characters below 32 are one column wide, and position 128 reports 0.
TEST(FontGDIGlyphs, WidthsMatchTheTable) {
    const char* rows[] = {
        "2 1 3 5 5 5 5 2 2 2 5 3 2 3 1 5", "3 3 3 3 3 3 3 3 3 3 1 2 4 3 4 3", "4 3 3 3 3 3 3 3 3 1 3 4 3 5 4 3",
        "3 4 3 3 3 3 3 5 3 3 3 2 5 2 5 3", "2 3 3 3 3 3 2 3 3 1 2 3 2 5 3 3", "3 4 3 3 2 3 3 5 3 3 3 3 1 3 4 4",
    };
    for (uint32_t c = 0; c < 32; ++c) EXPECT_EQ(FontGDI::glyphWidth(c), 1) << c;
    for (int r = 0; r < 6; ++r) {
        std::istringstream in(rows[r]);
        for (uint32_t k = 0; k < 16; ++k) {
            int w = 0;
            in >> w;
            EXPECT_EQ(FontGDI::glyphWidth(0x20 + 16 * r + k), w) << std::hex << 0x20 + 16 * r + k;
        }
    }
    EXPECT_EQ(FontGDI::glyphWidth(128), 0);
}

TEST(FontGDIGlyphs, ShapesStayInsideTheirWidthAndRows) {
    for (uint32_t c = 0; c < 128; ++c) {
        const int32_t w = FontGDI::glyphWidth(c);
        // 0xFF >> w marks the bits right of the glyph's width. A 3-wide glyph yields 0x1F, so it
        // may use only the top three bits, 0xE0, of each row byte.
        const uint8_t outside = static_cast<uint8_t>(0xFF >> w);
        int32_t set = 0;
        for (int32_t r = 0; r < 9; ++r) {
            EXPECT_EQ(FontGDI::glyphRow(c, r) & outside, 0) << "glyph " << c << " row " << r;
            set += FontGDI::glyphRow(c, r) != 0;
        }
        // Only the space may have every row empty. The loop also covers the control characters and
        // 0x7F.
        if (c != ' ') {
            EXPECT_GT(set, 0) << "glyph " << c << " is blank";
        }
    }
    // Each control character is a single pixel in the leftmost column of row 4.
    for (uint32_t c = 0; c < 32; ++c) EXPECT_EQ(FontGDI::glyphRow(c, 4), 0x80) << "a dot in the fifth row from the bottom";
    // Capitals fill the top 7 rows and stand on the baseline; small letters start at the third row.
    for (uint32_t c = 'A'; c <= 'Z'; ++c) {
        EXPECT_NE(FontGDI::glyphRow(c, 8), 0) << char(c);
        EXPECT_NE(FontGDI::glyphRow(c, 2), 0) << char(c);
        // Rows count from the bottom: row 8 is the top, and rows 0 and 1 lie under the baseline,
        // which sits at row 2.
        EXPECT_EQ(FontGDI::glyphRow(c, 1) | FontGDI::glyphRow(c, 0), 0) << char(c);
    }
    for (char c : std::string("acemnorsuvwxz")) {
        EXPECT_EQ(FontGDI::glyphRow(static_cast<uint32_t>(c), 8) | FontGDI::glyphRow(static_cast<uint32_t>(c), 7), 0) << c;
        EXPECT_NE(FontGDI::glyphRow(static_cast<uint32_t>(c), 6), 0) << c;
    }
    // These descenders reach the bottom row, 0.
    for (char c : std::string("gjpqy")) EXPECT_NE(FontGDI::glyphRow(static_cast<uint32_t>(c), 0), 0) << c;
}

TEST(FontGDI, MeasuresAndCachesTexts) {
    qeltest::BareEngine engine;
    FontGDI* font = new FontGDI();
    EXPECT_EQ(font->pFontCache->name, L"<bitmap>9px");
    EXPECT_EQ(font->pFontCache->lineHeight, 10);
    EXPECT_EQ(font->pFontCache->bClearWhite, 1);
    struct Case { UString text; int32_t width; };
    const Case cases[] = {{L"Hi", 6}, {L"", 0}, {L"\u00E9\u4E00", 0}, {L"a\u00E9b", 8}, {L"  ", 6}, {L"\x01", 2}};
    for (const Case& c : cases) {
        int32_t w = -1, h = -1;
        font->measureText(c.text, w, h);
        EXPECT_EQ(w, c.width) << c.text.size();
        EXPECT_EQ(h, 9);
    }
    // A text made only of non-ASCII characters yields nullptr.
    EXPECT_EQ(font->getCachedText(L"\u00E9\u00E8"), nullptr);
    EXPECT_EQ(font->pFontCache->entries.getCount(), 0u) << "nothing stored for a text without ASCII";

    theEngine->frameCount = 7;
    FontCacheEntry* hi = font->getCachedText(L"Hi");
    ASSERT_NE(hi, nullptr);
    // A second lookup of the same text returns the same entry, not a new one.
    EXPECT_EQ(font->getCachedText(L"Hi"), hi);
    // The frame runs from x=1 to x=7 and from y=0 to y=9, so its 6 columns and 9 rows match what
    // measureText gave for "Hi".
    EXPECT_EQ(hi->pQuad->frameRect, IntRect(1, 0, 9, 7));
    // "H" is 3 wide: its left column is set from the top row down to the baseline.
    MemoryImageFile* image = hi->pQuad->pTexture->pSavedSourceData;
    // The bitmap is row-major with the image width as stride, and y=0 is the glyph's top row. So
    // y=6 is the baseline row and y=7 lies below it.
    auto at = [&](int x, int y) { return image->pImageData[static_cast<size_t>(y) * image->width + x]; };
    EXPECT_EQ(at(1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 6), 0xFFFFFFFFu);
    EXPECT_EQ(at(1, 7), 0u) << "below the baseline";
    EXPECT_EQ(at(4, 3), 0u) << "the blank column after H";
    EXPECT_EQ(at(5, 0), 0xFFFFFFFFu) << "the dot of i";

    // 120 characters of 'W' (5 + 1 each) make 720 pixels: three strips.
    FontCacheEntry* wide = font->getCachedText(UString(120, L'W'));
    // A text too wide for one strip is split into entries chained through pNext.
    int32_t pieces = 0;
    for (FontCacheEntry* e = wide; e; e = e->pNext) ++pieces;
    EXPECT_EQ(pieces, 3);
    font->destroy();
}
