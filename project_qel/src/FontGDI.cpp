// FontGDI: the glyph table (drawn here as pixel art and packed into row bytes once), measuring,
// rendering texts into bitmaps for the cache, and drawing them strip by strip.
#include "FontGDI.h"

#include <sstream>
#include <string>
#include <vector>

#include "ErrorManager.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontQuad.h"
#include "Logger.h"
#include "Qel.h"
#include "Renderable.h"

// Builds the engine's built-in bitmap font from a width table and a text art table, and draws
// texts through a text cache. The art is parsed once, on first use, into 128 glyphs of 9 row
// bytes. measureText sums the widths; addTextToCache paints each character white into a zeroed
// 32-bit bitmap of exactly the measured size and hands it to the cache, which cuts it into strips.
// drawText aligns the measured text and draws the cached chain strip by strip from a temporary
// renderable.
QEL_IMPLEMENT_NAMED_CLASS(FontGDI, 0x1760950B, QelBase::staticClass(), nullptr)

namespace {

// Pixel width of each character, indexed by its code; art columns beyond a character's width are
// never painted.
const int32_t kWidths[128] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 1, 3, 5, 5, 5, 5, 2, 2, 2, 5, 3, 2, 3, 1, 5,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 1, 2, 4, 3, 4, 3,
    4, 3, 3, 3, 3, 3, 3, 3, 3, 1, 3, 4, 3, 5, 4, 3,
    3, 4, 3, 3, 3, 3, 3, 5, 3, 3, 3, 2, 5, 2, 5, 3,
    2, 3, 3, 3, 3, 3, 2, 3, 3, 1, 2, 3, 2, 5, 3, 3,
    3, 4, 3, 3, 2, 3, 3, 5, 3, 3, 3, 3, 1, 3, 4, 4,
};

// One glyph a line: character (hex), the row its art starts at (0 = top), then the art rows.
// Capitals fill rows 0-6, small letters start at row 2, rows 7 and 8 hold descenders.
const char* const kArt = R"(
21 0 # # # # # . #
22 0 #.# #.#
23 1 .#.#. ##### .#.#. ##### .#.#.
24 0 ..#.. .#### #.#.. .###. ..#.# ####. ..#..
25 0 ##... ##..# ...#. ..#.. .#... #..## ...##
26 0 .##.. #..#. #.#.. .#... #.#.# #..#. .##.#
27 0 #. #.
28 0 .# #. #. #. #. #. .#
29 0 #. .# .# .# .# .# #.
2A 1 #.#.# .###. ##### .###. #.#.#
2B 2 .#. ### .#.
2C 6 .# #.
2D 3 ###
2E 6 #
2F 0 ....# ...#. ...#. ..#.. .#... .#... #....
30 0 ### #.# #.# #.# #.# #.# ###
31 0 .#. ##. .#. .#. .#. .#. ###
32 0 ### ..# ..# ### #.. #.. ###
33 0 ### ..# ..# ### ..# ..# ###
34 0 #.# #.# #.# ### ..# ..# ..#
35 0 ### #.. #.. ### ..# ..# ###
36 0 ### #.. #.. ### #.# #.# ###
37 0 ### ..# ..# .#. .#. .#. .#.
38 0 ### #.# #.# ### #.# #.# ###
39 0 ### #.# #.# ### ..# ..# ###
3A 2 # . . #
3B 2 .# .. .. .# #.
3C 0 ...# ..#. .#.. #... .#.. ..#. ...#
3D 2 ### ... ###
3E 0 #... .#.. ..#. ...# ..#. .#.. #...
3F 0 ### ..# ..# .## .#. ... .#.
40 0 .##. #..# #.## #.## #.## #... .###
41 0 .#. #.# #.# ### #.# #.# #.#
42 0 ##. #.# #.# ##. #.# #.# ##.
43 0 .## #.. #.. #.. #.. #.. .##
44 0 ##. #.# #.# #.# #.# #.# ##.
45 0 ### #.. #.. ##. #.. #.. ###
46 0 ### #.. #.. ##. #.. #.. #..
47 0 .## #.. #.. #.# #.# #.# .##
48 0 #.# #.# #.# ### #.# #.# #.#
49 0 # # # # # # #
4A 0 ..# ..# ..# ..# ..# #.# .#.
4B 0 #..# #.#. ##.. #... ##.. #.#. #..#
4C 0 #.. #.. #.. #.. #.. #.. ###
4D 0 #...# ##.## #.#.# #.#.# #...# #...# #...#
4E 0 #..# ##.# ##.# #.## #.## #..# #..#
4F 0 .#. #.# #.# #.# #.# #.# .#.
50 0 ##. #.# #.# ##. #.. #.. #..
51 0 .#.. #.#. #.#. #.#. #.#. #.#. .#.# 
52 0 ##. #.# #.# ##. #.# #.# #.#
53 0 .## #.. #.. .#. ..# ..# ##.
54 0 ### .#. .#. .#. .#. .#. .#.
55 0 #.# #.# #.# #.# #.# #.# ###
56 0 #.# #.# #.# #.# #.# .#. .#.
57 0 #...# #...# #...# #.#.# #.#.# ##.## #...#
58 0 #.# #.# .#. .#. .#. #.# #.#
59 0 #.# #.# #.# .#. .#. .#. .#.
5A 0 ### ..# .#. .#. .#. #.. ###
5B 0 ## #. #. #. #. #. ##
5C 0 #.... .#... .#... ..#.. ...#. ...#. ....#
5D 0 ## .# .# .# .# .# ##
5E 0 ..#.. .#.#. #...#
5F 8 ###
60 0 #. .#
61 2 ### ..# ### #.# ###
62 0 #.. #.. ##. #.# #.# #.# ##.
63 2 .## #.. #.. #.. .##
64 0 ..# ..# .## #.# #.# #.# .##
65 2 .#. #.# ### #.. .##
66 0 .# #. ## #. #. #. #.
67 2 .## #.# #.# #.# .## ..# ##.
68 0 #.. #.. ##. #.# #.# #.# #.#
69 0 # . # # # # #
6A 0 .# .. .# .# .# .# .# .# #.
6B 0 #.. #.. #.# #.# ##. #.# #.#
6C 0 #. #. #. #. #. #. .#
6D 2 ####. #.#.# #.#.# #.#.# #.#.#
6E 2 ##. #.# #.# #.# #.#
6F 2 .#. #.# #.# #.# .#.
70 2 ##. #.# #.# #.# ##. #.. #..
71 2 .##. #.#. #.#. #.#. .##. ..#. ..##
72 2 #.# ##. #.. #.. #..
73 2 .## #.. .#. ..# ##.
74 0 #. #. ## #. #. #. .#
75 2 #.# #.# #.# #.# .##
76 2 #.# #.# #.# .#. .#.
77 2 #...# #.#.# #.#.# #.#.# .#.#.
78 2 #.# #.# .#. #.# #.#
79 2 #.# #.# #.# #.# .## ..# ##.
7A 2 ### ..# .#. #.. ###
7B 0 ..# .#. .#. #.. .#. .#. ..#
7C 0 # # # # # # # # #
7D 0 #.. .#. .#. ..# .#. .#. #..
7E 2 .#.# #.#.
7F 2 #### #..# #..# #..# ####
)";

// Parses kArt into bottom-first row bytes. The art row at row index r from the top is stored at
// rows[c][8 - r]. Example: a line starting at row 6 with the art word "#" sets rows[c][2] to 0x80.
struct GlyphTable {
    uint8_t rows[128][9] = {};   // bottom row first
    GlyphTable() {
        for (int c = 0; c < 32; ++c) rows[c][4] = 0x80;   // a dot in the fifth row from the bottom
        std::istringstream lines(kArt);
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::string code, art;
            int start = 0;
            // Blank lines, including the empty first line of the raw string, fail these two reads
            // and are skipped.
            if (!(words >> code >> start)) continue;
            const int c = std::stoi(code, nullptr, 16);
            // Rows past the ninth are dropped, and only the first 8 characters of an art word
            // count because a row is one byte; '#' sets a bit and any other character leaves it
            // clear.
            for (int row = start; row < 9 && (words >> art); ++row) {
                uint8_t bits = 0;
                for (size_t x = 0; x < art.size() && x < 8; ++x)
                    if (art[x] == '#') bits |= static_cast<uint8_t>(0x80 >> x);
                rows[c][8 - row] = bits;
            }
        }
    }
};

// A function-local static, so the art is parsed once, on the first call of glyphRow.
const GlyphTable& glyphTable() {
    static const GlyphTable table;
    return table;
}

}  // namespace

// Codes 128 and above have no glyph: width 0 here and empty rows from glyphRow.
int32_t FontGDI::glyphWidth(uint32_t c) { return c < 128 ? kWidths[c] : 0; }

uint8_t FontGDI::glyphRow(uint32_t c, int32_t rowFromBottom) {
    if (c >= 128 || rowFromBottom < 0 || rowFromBottom >= 9) return 0;
    return glyphTable().rows[c][rowFromBottom];
}

// The cache's line height is fontHeightRaw + 1, one row more than the glyphs, and it clears to
// white.
FontGDI::FontGDI() {
    QEL_LOG(L"Creating GDI font (height=%d pixels, raw=%d).", heightPixels, fontHeightRaw);
    QEL_LOG(L"fontBaselineRaw=%d, fontUppercaseLineRaw=%d, fontLowercaseLineRaw=%d", fontBaselineRaw,
            fontUppercaseLineRaw, fontLowercaseLineRaw);
    pFontCache = new FontCache(formatString(L"%s%dpx", L"<bitmap>", heightPixels), fontHeightRaw + 1, true);
}

FontGDI::~FontGDI() {
    if (pFontCache) pFontCache->destroy();
    pFontCache = nullptr;
}

// Codes 128 and above add nothing. Example: a 3-wide character followed by a 1-wide one measures
// (3 + 1) + (1 + 1) = 6. The height is always fontHeightRaw, whatever the text.
void FontGDI::measureText(const UString& text, int32_t& width, int32_t& height) const {
    width = 0;
    for (wchar_t ch : text) {
        const uint32_t c = static_cast<uint32_t>(ch);
        if (c < 128) width += kWidths[c] + 1;
    }
    height = fontHeightRaw;
}

FontCacheEntry* FontGDI::getCachedText(const UString& text) {
    if (FontCacheEntry* e = pFontCache->findText(text)) return e;
    return addTextToCache(text);
}

FontCacheEntry* FontGDI::addTextToCache(const UString& text) {
    int32_t width = 0, height = 0;
    measureText(text, width, height);
    // A text with no character below 128 measures 0 wide and is not cached.
    if (width == 0) return nullptr;
    // The bitmap has bitmapFontHeight rows, so fontHeightRaw must match it before painting.
    if (!(height == bitmapFontHeight))
        ErrorManager::assertFailed(L"textExtents.y==bitmapFontHeight", "addTextToCache", "project_qel/src/FontGDI",
                                   __LINE__);
    std::vector<uint32_t> image(static_cast<size_t>(width) * bitmapFontHeight, 0u);
    int32_t x = 0;
    for (wchar_t ch : text) {
        const uint32_t c = static_cast<uint32_t>(ch);
        if (c >= 128) continue;
        for (int32_t r = 0; r < bitmapFontHeight; ++r) {
            const uint8_t bits = glyphRow(c, r);
            // Row bytes run bottom first while the bitmap runs top first, so row r lands at bitmap
            // row 8 - r.
            const int32_t imageRow = bitmapFontHeight - 1 - r;
            for (int32_t col = 0; col < kWidths[c]; ++col)
                if (bits & (1u << (7 - col))) image[static_cast<size_t>(imageRow) * width + x + col] = 0xFFFFFFFFu;
        }
        // One blank column follows each character, as in measureText, so x never runs past the
        // measured width.
        x += kWidths[c] + 1;
    }
    return pFontCache->addBitmapText(text, image.data(), width, bitmapFontHeight);
}

// The alignment offset, in raw pixels, is scaled and put into a temporary renderable that carries
// the caller's transform. drawChain moves only that temporary, so the caller's renderable is left
// where it was. A null chain draws nothing.
void FontGDI::drawText(Renderable* renderable, int32_t flags, const UString& text) {
    if (text.empty()) return;
    int32_t W = 0, H = 0;
    measureText(text, W, H);
    const Vector offset = FontQuad::alignmentOffset(flags, W, fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw);

    Renderable strip;
    strip.setOneOffPlacementInside(renderable->Xform, renderable->color,
                                   Vector(offset.x * scale.x, offset.y * scale.y, 0.0f), scale);
    FontCacheEntry::drawChain(getCachedText(text), &strip, scale.x);
}

// A one-off renderable at position carries the colour into drawText.
void FontGDI::drawTextAt(UColor color, int32_t flags, const UString& text, const Vector& position) {
    Renderable at;
    at.setOneOffPlacement(color, position);
    drawText(&at, flags, text);
}
