// Quad fonts without a display: glyph loading in code-page order, composite characters, widths
// with spacing, positions, marked text, alignment offsets, ellipsis and the fatal assertions.
#include <gtest/gtest.h>

#include <memory>

#include "FontCache.h"
#include "FontCodePage.h"
#include "FontFixtures.h"
#include "FontQuad.h"
#include "MemoryFile.h"
#include "QuadGroup.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "TestSupport.h"

namespace {

using fonttest::glyphTexture;

// Every test starts on page "1252" with composites on and a fresh FontQuad. TearDown destroys the
// font, then each texture that load() recorded, and puts the page back to "1252" because several
// tests change it.
class FontQuadTest : public ::testing::Test {
protected:
    void SetUp() override {
        FontCodePage::languageCodePage = L"1252";
        FontCodePage::languageCompositeChars = L"Yes";
        font = new FontQuad();
    }
    void TearDown() override {
        font->destroy();
        for (Texture* t : textures) t->destroy();
        FontCodePage::languageCodePage = L"1252";
    }
    // Glyphs from a position, each `width` wide unless given.
    Texture* load(int32_t first, const std::vector<int32_t>& widths, int32_t height, std::vector<int32_t> heights = {}) {
        // The first glyph goes to the given code-page position, which the current languageCodePage
        // translates to a code point.
        Texture* t = glyphTexture(widths, height, heights);
        textures.push_back(t);
        font->addSourceTexture(t, first);
        return t;
    }

    qeltest::BareEngine engine;
    FontQuad* font = nullptr;
    std::vector<Texture*> textures;
};

}  // namespace

TEST_F(FontQuadTest, StartsWithItsDefaults) {
    EXPECT_EQ(font->spaceWidth, 4);
    EXPECT_EQ(font->defaultSpacing, 1);
    EXPECT_EQ(font->name, L"<unknown>");
    EXPECT_TRUE(font->bUseCache);
    EXPECT_FALSE(font->bScaleToDrawable);
    EXPECT_EQ(FontQuad::staticClass()->name, L"FontQuad");
}

// The third glyph, 4 wide, falls on position 32 and is not kept. The fourth lands on 33, and
// loading goes on from 34.
TEST_F(FontQuadTest, GlyphsTakeConsecutivePositionsButNeverTheSpace) {
    load(30, {2, 3, 4, 5}, 8);
    EXPECT_NE(font->getSymbol(30)->pBaseQuad, nullptr);
    EXPECT_NE(font->getSymbol(31)->pBaseQuad, nullptr);
    EXPECT_EQ(font->getSymbol(32)->pBaseQuad, nullptr) << "the space position gets no glyph";
    EXPECT_EQ(static_cast<int32_t>(font->getSymbol(33)->pBaseQuad->width), 5);
    EXPECT_EQ(font->nextSymbolToLoad, 34);
    // Each glyph takes defaultSpacing as it is loaded.
    EXPECT_EQ(font->getSymbol(33)->spacing, 1);
    EXPECT_EQ(font->getAdvance(L' '), 4) << "a space advances exactly spaceWidth";
    // 0xFFFF continues where the last texture stopped.
    load(FontQuad::kContinue, {6}, 10);
    EXPECT_EQ(static_cast<int32_t>(font->getSymbol(34)->pBaseQuad->width), 6);
    // fontHeightRaw rises to 10 with the taller texture.
    EXPECT_EQ(font->fontHeightRaw, 10);
    // A character above the plane is its low 16 bits.
    EXPECT_EQ(font->getSymbol(0x10021), font->getSymbol(0x21));
}

// Positions are translated when the glyphs load. Under 1251, position 0xC0 is stored at 0x410 and
// 0xC0 itself stays empty. The later load under 1252 puts position 0x80 at 0x20AC.
TEST_F(FontQuadTest, PositionsFollowTheLanguagesCodePage) {
    FontCodePage::languageCodePage = L"1251";
    load(0xC0, {3, 4}, 8);
    EXPECT_NE(font->getSymbol(0x410)->pBaseQuad, nullptr);
    EXPECT_NE(font->getSymbol(0x411)->pBaseQuad, nullptr);
    EXPECT_EQ(font->getSymbol(0xC0)->pBaseQuad, nullptr);
    FontCodePage::languageCodePage = L"1252";
    load(0x80, {5}, 8);
    EXPECT_NE(font->getSymbol(0x20AC)->pBaseQuad, nullptr);
}

TEST_F(FontQuadTest, WidthsCountSpacingAndPositionsFindCharacters) {
    load('a', {5, 6}, 8);
    float w = 0, h = 0;
    // An advance is width plus spacing: a gives 6 and b gives 7. Without the trailing flag the
    // last spacing is dropped, so "ab" is 12; with the flag it is 13.
    font->measureText(L"ab", false, nullptr, w, h);
    EXPECT_EQ(w, 12.0f);
    EXPECT_EQ(h, 8.0f);
    font->measureText(L"ab", true, nullptr, w, h);
    EXPECT_EQ(w, 13.0f);
    // Given a position, measureText turns that pixel position into a character index and returns
    // the scaled width up to it. Per the cases, the position is divided by scale.x before it is
    // compared, so 12 at scale 2 is index 1 with width 12.
    struct Case { float scaleX; int32_t position; int32_t index; float width; };
    const Case cases[] = {
        {2.0f, 11, 0, 0.0f},    // 5.5 raw, truncated to 5: inside the first character
        {1.0f, 6, 1, 6.0f},     // the first ends at 6, not beyond
        {1.0f, 12, 1, 6.0f},
        {1.0f, 13, 2, 12.0f},   // past the end: the length, and the whole width
        {2.0f, 12, 1, 12.0f},
    };
    for (const Case& c : cases) {
        font->scale.x = c.scaleX;
        int32_t position = c.position;
        font->measureText(L"ab", false, &position, w, h);
        EXPECT_EQ(position, c.index) << c.scaleX << " " << c.position;
        EXPECT_EQ(w, c.width) << c.scaleX << " " << c.position;
    }
    font->scale.x = 1.0f;
    // Spacing is fixed when a glyph loads. x, loaded after the change, advances 4-2 = 2, while a
    // keeps its 6, so "xa" is 8.
    font->defaultSpacing = -2;
    load('x', {4}, 8);
    font->measureText(L"xa", true, nullptr, w, h);
    EXPECT_EQ(w, 2.0f + 6.0f);
    int32_t gw = 0, gh = 0;
    font->getGlyphSize(L'x', gw, gh);
    EXPECT_EQ(gw, 4);
    EXPECT_EQ(gh, 8);
    font->getGlyphSize(L'q', gw, gh);
    EXPECT_EQ(gw, 4);
    // A character with no glyph reports height 0.
    EXPECT_EQ(gh, 0);
}

TEST_F(FontQuadTest, MarkedTextSkipsTheMarkupAndStopsAtTheEnd) {
    load('a', {5, 6, 7, 8}, 8);   // a b c d, advances 6 7 8 9
    struct Case { UString text; float width; };
    // \x1E skips itself and the eight characters after it. A run cut short by the end of the text
    // ends the measurement. Trailing spacing is included, so the last case is 6 + 8 + 9 = 23.
    const Case cases[] = {
        {L"ab", 13.0f},
        {L"a\x1E" L"ABCDEFGHb", 6.0f + 7.0f},
        {L"\x1E" L"12345678", 0.0f},
        {L"ab\x1E" L"123", 13.0f},           // markup cut short by the end of the text
        {L"a\x1E", 6.0f},
        {L"a\x1E" L"12345678\x1E" L"12345678cd", 6.0f + 8.0f + 9.0f},
    };
    for (const Case& c : cases) {
        float w = -1, h = -1;
        font->measureMarkedText(c.text, w, h);
        EXPECT_EQ(w, c.width) << c.text.size();
        EXPECT_EQ(h, 8.0f);
    }
}

TEST_F(FontQuadTest, AlignmentFlagsAddTheirOffsets) {
    font->fontHeightRaw = 11;
    font->fontBaselineRaw = 8;
    font->fontUppercaseLineRaw = 3;
    struct Case { int32_t flags; float x; float y; };
    const Case cases[] = {
        {0, 0, 0},        {0x4, -7, 0},      {0x8, -15, 0},        {0x4 | 0x8, -22, 0}, {0x10, 0, 5},
        {0x20, 0, 11},    {0x40, 0, 5},      {0x80, 0, 8},         {0x20 | 0x80, 0, 19}, {0x100 | 0x1 | 0x200, 0, 0},
    };
    for (const Case& c : cases) {
        const Vector v = font->getAlignmentOffset(c.flags, 15);
        EXPECT_EQ(v.x, c.x) << std::hex << c.flags;
        EXPECT_EQ(v.y, c.y) << std::hex << c.flags;
    }
}

TEST_F(FontQuadTest, EllipsisShortensTextThatDoesNotFit) {
    // "..." is 2 + 2 + 1 = 5, its last spacing dropped, and "abc" is 6 + 7 + 7 = 20.
    load('.', {1}, 8);            // '.' advances 2: "..." is 5 wide
    load('a', {5, 6, 7}, 8);      // advances 6 7 8; "abc" is 20 wide without the trailing spacing
    struct Case { int32_t maxWidth; UString expected; };
    // A text that fits stays whole. Otherwise the longest prefix that still fits with "..." is
    // kept: "ab..." is 18, so it fits in 18 and 19, and "a..." is 11. Below 11 only "...", even
    // for a negative width.
    const Case cases[] = {
        {21, L"abc"},  {20, L"abc"}, {19, L"ab..."}, {18, L"ab..."}, {17, L"a..."},
        {11, L"a..."}, {10, L"..."}, {3, L"..."},    {-5, L"..."},   // narrower than "...": "..." alone
    };
    for (const Case& c : cases) EXPECT_EQ(font->getEllipsisText(L"abc", c.maxWidth), c.expected) << c.maxWidth;
}

TEST_F(FontQuadTest, CompositeCharactersPlaceTheAccentOverTheBase) {
    font->fontUppercaseLineRaw = 2;
    font->fontLowercaseLineRaw = 4;
    load('A', {7}, 10);
    load('a', {5}, 10);
    load(0x7F, {2}, 10);
    load(0xB4, {3}, 10, {2});      // acute, 2 high
    // With -999 the accent is centred over the base as (base advance - accent width) / 2,
    // truncated. Its Y offset comes from the capital line for 'A' and from the small-letter line
    // for 'a' and 0x7F.
    font->setCompositeChar(0xC1, 'A', 0xB4, -999, -999);
    const FontSymbol* s = font->getSymbol(0xC1);
    EXPECT_EQ(s->pBaseQuad, font->getSymbol('A')->pBaseQuad);
    EXPECT_EQ(s->pAccentQuad, font->getSymbol(0xB4)->pBaseQuad);
    EXPECT_EQ(s->accentX, 2);                 // (7 + 1 - 3) / 2, truncated
    EXPECT_EQ(s->accentY, 2 + 1 - 2);         // capital line
    font->setCompositeChar(0xE1, 'a', 0xB4, -999, -999);
    EXPECT_EQ(font->getSymbol(0xE1)->accentX, 1);
    EXPECT_EQ(font->getSymbol(0xE1)->accentY, 2 + 1 - 4);
    font->setCompositeChar(0xED, 0x7F, 0xB4, 5, -999);
    // An explicit accentX is kept as given.
    EXPECT_EQ(font->getSymbol(0xED)->accentX, 5);
    EXPECT_EQ(font->getSymbol(0xED)->accentY, 2 + 1 - 4) << "U+007F counts as a small letter";
    float w = 0, h = 0;
    // The composite measures as its base alone, 7 wide without trailing spacing; the accent adds
    // nothing.
    font->measureText(L"\u00C1", false, nullptr, w, h);
    EXPECT_EQ(w, 7.0f);
}

TEST_F(FontQuadTest, SetupAppliesTheLanguagesList) {
    std::vector<int32_t> widths(95, 4);
    // Every position from 33 to 255 gets a 4-wide glyph, so the page's composites find their bases
    // and accents. setupCompositeChars then rebuilds 0xE9 from 'e' plus an accent.
    load(33, std::vector<int32_t>(256 - 33, 4), 9);   // every position from 33 on
    font->setupCompositeChars();
    EXPECT_NE(font->getSymbol(0xE9)->pAccentQuad, nullptr);
    EXPECT_EQ(font->getSymbol(0xE9)->pBaseQuad, font->getSymbol('e')->pBaseQuad)
        << "the composite replaces the glyph loaded at its own position";
    // With the switch at "No", a second font loaded from the same texture gets no composites.
    FontCodePage::languageCompositeChars = L"No";
    FontQuad* other = new FontQuad();
    other->addSourceTexture(textures[0], 33);
    other->setupCompositeChars();
    EXPECT_EQ(other->getSymbol(0xE9)->pAccentQuad, nullptr);
    other->destroy();
}

TEST_F(FontQuadTest, FinishLoadingMakesTheCacheAndBaseline) {
    font->bCacheClearWhite = true;
    load('0', {3}, 9);
    Texture* t = load('a', {4}, 6);
    (void)t;
    font->name = L"fontTest";
    font->finishLoading();
    // With no 'A' loaded, the baseline falls back to the height of 'a', 6. The cache is named by
    // the font name plus "9px", from the taller texture, and its line height is one more, 10.
    EXPECT_EQ(font->fontBaselineRaw, 6) << "no A: the height of a";
    ASSERT_NE(font->pFontCache, nullptr);
    EXPECT_EQ(font->pFontCache->name, L"fontTest9px");
    EXPECT_EQ(font->pFontCache->lineHeight, 10);
    EXPECT_EQ(font->pFontCache->bClearWhite, 1);
    EXPECT_EQ(font->fontHeight, 9);
    font->enableScaleToDrawable();
    EXPECT_FALSE(font->bScaleToDrawable) << "touchOffsetMode is 1";
}

TEST_F(FontQuadTest, LoadTexturesWalksBothNumberedSeries) {
    ResourceManager* r = theEngine->resourceManager;
    Texture* t1 = glyphTexture(std::vector<int32_t>(40, 3), 8);
    Texture* t2 = glyphTexture(std::vector<int32_t>(10, 3), 8);
    Texture* e1 = glyphTexture(std::vector<int32_t>(2, 3), 8);
    Texture* skipped = glyphTexture({3}, 8);
    textures = {t1, t2, e1, skipped};
    r->addResource(L"fontX1", t1);
    r->addResource(L"fontX2", t2);
    r->addResource(L"fontX4", skipped);     // after a gap: not reached
    r->addResource(L"fontXExtra1", e1);
    // loadTextures takes name1, name2 and so on up to the first missing number, so fontX4 is never
    // reached after the gap. Registering fontXExtra1 as well makes the glyphs exceed the table and
    // trips the capacity assertion.
    EXPECT_QEL_FATAL(font->loadTextures(L"fontX"), "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
    r->resources.erase(L"fontXExtra1");
    font->loadTextures(L"fontX");
    EXPECT_EQ(font->name, L"fontX");
    // Once fontXExtra1 is removed, the 40 + 10 glyphs load and the next position is 50.
    EXPECT_EQ(font->nextSymbolToLoad, 50);
    EXPECT_NE(font->getSymbol(49)->pBaseQuad, nullptr);
    EXPECT_EQ(font->getSymbol(50)->pBaseQuad, nullptr);
}

TEST_F(FontQuadTest, BrokenGlyphSetsAreFatal) {
    Texture* t = glyphTexture({3, 3}, 8);
    Texture* tall = glyphTexture({3}, 12);
    textures = {t, tall};
    font->addSourceTexture(t, 'a');
    // Each fatal message names the condition that failed. Loading over a filled position fails,
    // and so do two glyphs from 255, which would end past the 256 entries.
    EXPECT_QEL_FATAL(font->addSourceTexture(t, 'b'), "sym->pBaseQuad==NULL");
    EXPECT_QEL_FATAL(font->addSourceTexture(t, 255), "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
    // The accent position 0xB4 has no glyph here. The repeat checks that the message also names
    // "FontQuad".
    EXPECT_QEL_FATAL(font->setCompositeChar(0xE9, 'e', 0xB4, -999, -999), "sym->pAccentQuad!=NULL");
    EXPECT_QEL_FATAL(font->setCompositeChar(0xE9, 'e', 0xB4, -999, -999), "FontQuad");
    // A tiled glyph texture has quad groups, not quads to copy glyphs from.
    Texture* tiled = glyphTexture({3}, 8);
    textures.push_back(tiled);
    // The first skin is replaced by a QuadGroup.
    delete tiled->skins[0];
    tiled->skins[0] = new QuadGroup();
    EXPECT_QEL_FATAL(font->addSourceTexture(tiled, 'x'), "dynamic_cast<Quad*>(skin)!=NULL");
}

TEST_F(FontQuadTest, LoadedTablesServeTheExtraGlyphs) {
    // A Korean table that states 300 positions but holds 260: 0..255 themselves, then syllables.
    std::vector<int32_t> ints = {0, 300};
    for (int32_t i = 0; i < 256; ++i) ints.push_back(i);
    for (int32_t i = 0; i < 4; ++i) ints.push_back(0xAC00 + i);
    std::string bytes;
    for (int32_t v : ints)
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * b)) & 0xFF));
    // The file is registered under the resource name that chooseTable looks up for the page
    // 'Korean'.
    MemoryFile* lut = new MemoryFile(L"", 0);
    lut->bytes = ByteBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    theEngine->resourceManager->addResource(L"Korean.codepointLUT", lut);
    FontCodePage::languageCodePage = L"Korean";
    load('A', {5}, 10);
    load(256, {6, 7}, 10, {10, 9});
    EXPECT_NE(font->getSymbol(0xAC00)->pBaseQuad, nullptr);
    EXPECT_NE(font->getSymbol(0xAC01)->pBaseQuad, nullptr);
    // Three glyphs from 258 would end at 261, past the 260 entries held. One glyph 12 high is
    // taller than fontHeightRaw, which is 10 from the earlier loads.
    EXPECT_QEL_FATAL(load(258, {3, 3, 3}, 8), "nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries");
    EXPECT_QEL_FATAL(load(258, {3}, 12), "sym->pBaseQuad->height<=fontHeightRaw");
    lut->destroy();
}
