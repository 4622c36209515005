// The text cache without a display: strips of the cache textures, their reuse after
// cacheTTLframes, chains of pieces for long texts and wide bitmaps, the exact lookup, the blank
// colours and the purge when the display is given up.
#include <gtest/gtest.h>

#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontCodePage.h"
#include "FontFixtures.h"
#include "FontQuad.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "Quad.h"
#include "TestSupport.h"
#include "Texture.h"

namespace {

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override { FontCodePage::languageCodePage = L"1252"; }
    // A font of glyphs 'a'.. each 10 wide, 9 high, spacing 1.
    FontQuad* makeFont(bool clearWhite) {
        glyphs = fonttest::glyphTexture(std::vector<int32_t>(26, 10), 9);
        FontQuad* font = new FontQuad();
        font->bCacheClearWhite = clearWhite;
        font->addSourceTexture(glyphs, 'a');
        font->name = L"t";
        font->finishLoading();
        return font;
    }
    void TearDown() override {
        if (glyphs) glyphs->destroy();
    }
    static int32_t entryCount(FontCache& c) { return static_cast<int32_t>(c.entries.getCount()); }

    qeltest::BareEngine engine;
    Texture* glyphs = nullptr;
};

}  // namespace

TEST_F(FontCacheTest, TexturesAreCutIntoStrips) {
    FontCache cache(L"c", 10, false);
    EXPECT_EQ(cache.textureSize, 256);
    EXPECT_EQ(cache.lineWidth, 254);
    EXPECT_EQ(entryCount(cache), 0) << "no texture before the first text";
    FontCacheEntry* first = cache.createCacheTexture();
    EXPECT_EQ(entryCount(cache), 25);
    EXPECT_EQ(first->cacheBounds, IntRect(0, 0, 10, 256));
    auto* last = static_cast<FontCacheEntry*>(cache.entries.lastChild);
    EXPECT_EQ(last->cacheBounds, IntRect(0, 240, 250, 256)) << "rows 250 to 255 belong to no strip";
    auto* texture = static_cast<Texture*>(cache.textures.firstChild);
    EXPECT_EQ(texture->label, L"FontCacheTexc[0]");
    cache.createCacheTexture();
    EXPECT_EQ(static_cast<Texture*>(cache.textures.lastChild)->label, L"FontCacheTexc[1]");
    EXPECT_EQ(first->lastUsedFrame, -999);
    EXPECT_TRUE(first->bPrimaryLine);
}

TEST_F(FontCacheTest, TooTallLinesAreFatal) {
    FontCache cache(L"c", 300, false);
    EXPECT_QEL_FATAL(cache.createCacheTexture(), "result!=NULL");
}

TEST_F(FontCacheTest, TimeToLiveComesFromTheConfigurationWithinOneToAHundred) {
    {
        FontCache cache(L"c", 10, false);
        EXPECT_EQ(cache.cacheTTLframes, 2);
        EXPECT_EQ(theEngine->userConfig->getInt(L"FontCache", L"cacheTTLframes"), 2) << "the default is written";
    }
    struct Case { int32_t configured; int32_t used; };
    for (const Case& c : {Case{5, 5}, Case{1, 1}, Case{100, 100}, Case{0, 2}, Case{-3, 2}, Case{101, 2}}) {
        theEngine->userConfig->setInt(L"FontCache", L"cacheTTLframes", c.configured);
        FontCache cache(L"c", 10, false);
        EXPECT_EQ(cache.cacheTTLframes, c.used) << c.configured;
    }
}

TEST_F(FontCacheTest, StripsAreReusedAfterTheirTimeToLive) {
    FontQuad* font = makeFont(false);
    FontCache& cache = *font->pFontCache;
    theEngine->frameCount = 100;
    FontCacheEntry* hello = font->getCachedText(L"hello");
    EXPECT_EQ(hello->lastUsedFrame, 100);
    EXPECT_EQ(font->getCachedText(L"hello"), hello) << "found, not stored again";
    theEngine->frameCount = 101;
    FontCacheEntry* other = font->getCachedText(L"world");
    EXPECT_NE(other, hello) << "hello is still alive at n + 1";
    theEngine->frameCount = 102;
    FontCacheEntry* third = font->getCachedText(L"third");
    EXPECT_EQ(third, hello) << "hello's strip is free from n + 2 on";
    EXPECT_EQ(cache.findText(L"hello"), nullptr);
    EXPECT_EQ(cache.findText(L"third"), third);
    EXPECT_EQ(cache.findText(L"Third"), nullptr) << "exact comparison";
    // Drawing refreshes an entry: with the 0 frame count of a fresh engine nothing would be free.
    theEngine->frameCount = 0;
    cache.onQELmodeChange(MODE_INACTIVE, MODE_LOST);
    EXPECT_EQ(entryCount(cache), 0);
    EXPECT_EQ(cache.textures.getCount(), 0u);
    // A filled strip with a cacheTTLframes of 1 is not taken again in its own frame.
    theEngine->userConfig->setInt(L"FontCache", L"cacheTTLframes", 1);
    FontCache quick(L"q", 10, false);
    theEngine->frameCount = 5;
    FontCacheEntry* a = quick.addFontQuadText(L"abcdefghijklmnopqrstuvwxyzabcdefghij", font);
    int32_t chain = 0;
    for (FontCacheEntry* e = a; e; e = e->pNext) ++chain;
    EXPECT_EQ(chain, 2) << "a text wider than a strip goes on in a second one";
    EXPECT_NE(a->pNext, a);
    font->destroy();
}

TEST_F(FontCacheTest, ALongTimeToLiveLateInTheRunNeverChainsAStripToItself) {
    // The frame of the last use plus the time to live must not wrap round to a frame long past:
    // the strip just filled would be taken again for the next piece of its own text.
    FontQuad* font = makeFont(false);
    FontCache& cache = *font->pFontCache;
    cache.cacheTTLframes = INT32_MAX;
    theEngine->frameCount = 1000;
    FontCacheEntry* first = cache.addFontQuadText(L"abcdefghijklmnopqrstuvwxyzabcdefghij", font);
    int32_t pieces = 0;
    for (FontCacheEntry* e = first; e && pieces < 10; e = e->pNext) ++pieces;
    EXPECT_EQ(pieces, 2) << "two strips, not a strip chained to itself";
    EXPECT_NE(first->pNext, first);
    theEngine->frameCount = INT32_MAX - 1;
    FontCacheEntry* late = cache.addFontQuadText(L"late", font);
    EXPECT_NE(late, first) << "the text of frame 1000 is still within its time to live";
    EXPECT_NE(cache.findText(L"abcdefghijklmnopqrstuvwxyzabcdefghij"), nullptr);
    font->destroy();
}

TEST_F(FontCacheTest, ModeChangesOtherThanLosingTheDisplayKeepTheCache) {
    FontQuad* font = makeFont(false);
    font->getCachedText(L"keep");
    font->pFontCache->onQELmodeChange(MODE_OK, MODE_INACTIVE);
    font->pFontCache->onQELmodeChange(MODE_LOST, MODE_INACTIVE);
    EXPECT_NE(font->pFontCache->findText(L"keep"), nullptr);
    theEngine->changeQELmode(MODE_LOST);   // 3 -> 2 -> 1 reaches every live object
    EXPECT_EQ(font->pFontCache->findText(L"keep"), nullptr);
    EXPECT_EQ(font->pFontCache->textures.getCount(), 0u);
    theEngine->frameCount = 10;
    font->getCachedText(L"again");
    EXPECT_EQ(static_cast<Texture*>(font->pFontCache->textures.firstChild)->label, L"FontCacheText9px[0]");
    font->destroy();
}

TEST_F(FontCacheTest, LongQuadFontTextsContinueInLinkedStrips) {
    FontQuad* font = makeFont(true);
    theEngine->frameCount = 50;
    // 11 units a letter: (254 - 1) / 11 = 23 letters fit in one 256-pixel strip with its margins.
    const UString text = L"abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz";
    FontCacheEntry* first = font->getCachedText(text);
    std::vector<FontCacheEntry*> chain;
    for (FontCacheEntry* e = first; e; e = e->pNext) chain.push_back(e);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(first->text, text);
    EXPECT_TRUE(first->bPrimaryLine);
    EXPECT_FALSE(chain[1]->bPrimaryLine);
    EXPECT_TRUE(chain[1]->text.empty());
    EXPECT_EQ(first->pQuad->frameRect, IntRect(1, 0, 9, 1 + 23 * 11));
    EXPECT_EQ(font->pFontCache->findText(text.substr(23)), nullptr);
    // The glyph pixels sit one pixel in from the strip's left edge, the blank is transparent white.
    Texture* cacheTexture = first->pQuad->pTexture;
    MemoryImageFile* image = cacheTexture->pSavedSourceData;
    EXPECT_EQ(image->pImageData[0], 0x00FFFFFFu);
    EXPECT_EQ(image->pImageData[1], fonttest::glyphColour(0));
    EXPECT_EQ(image->pImageData[11], 0x00FFFFFFu) << "the spacing column";
    EXPECT_EQ(image->pImageData[12], fonttest::glyphColour(1));
    // Releasing the first entry frees the whole chain, cleared to transparent white.
    first->release();
    EXPECT_TRUE(chain[1]->bPrimaryLine);
    EXPECT_EQ(chain[1]->lastUsedFrame, -999);
    EXPECT_EQ(first->pNext, nullptr);
    EXPECT_EQ(image->pImageData[1], 0x00FFFFFFu);
    font->destroy();
}

TEST_F(FontCacheTest, WideBitmapsAreCutIntoLineWidthPieces) {
    FontCache cache(L"b", 10, true);
    theEngine->frameCount = 3;
    std::vector<uint32_t> bitmap(600 * 9);
    for (int32_t y = 0; y < 9; ++y)
        for (int32_t x = 0; x < 600; ++x) bitmap[static_cast<size_t>(y) * 600 + x] = 0xFF000000u | static_cast<uint32_t>(x);
    FontCacheEntry* first = cache.addBitmapText(L"wide", bitmap.data(), 600, 9);
    std::vector<int32_t> widths;
    for (FontCacheEntry* e = first; e; e = e->pNext) widths.push_back(e->pQuad->frameRect.width());
    EXPECT_EQ(widths, (std::vector<int32_t>{254, 254, 92}));
    EXPECT_EQ(first->pQuad->frameRect.height(), 9);
    // The second piece starts one column early so that filtering joins the pieces.
    MemoryImageFile* image = first->pNext->pQuad->pTexture->pSavedSourceData;
    const uint32_t* row = image->pImageData + static_cast<size_t>(first->pNext->cacheBounds.top) * image->width;
    EXPECT_EQ(row[0], 0xFF000000u | 253u);
    EXPECT_EQ(row[1], 0xFF000000u | 254u);
    EXPECT_EQ(cache.findText(L"wide"), first);
}
