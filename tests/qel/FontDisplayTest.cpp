// Text on a real display: the system font's pixels where the alignment flags put them, quad-font
// text drawn from the cache looking exactly like the same text drawn glyph by glyph, cache and
// glyph draw counts, and shadows only in high detail. Needs an X display with OpenGL:
// tests/program/fonts.sh runs these under a private Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "Console.h"
#include "Camera.h"
#include "FontCache.h"
#include "FontCodePage.h"
#include "FontFixtures.h"
#include "FontGDI.h"
#include "FontQuad.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Renderable.h"
#include "TestSupport.h"
#include "WindowedEngine.h"

namespace {

#define REQUIRE_FONT_DISPLAY() REQUIRE_DISPLAY_FROM("tests/program/fonts.sh")

using Display = qeltest::WindowedEngine;
using qeltest::drawAndGrab;
using qeltest::pixelAt;

// The bounding box of the pixels that differ from the background.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};
Ink inkOf(const GrabbedFrame& f, uint32_t background) {
    Ink ink;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (pixelAt(f, x, y) != background) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                ++ink.count;
            }
    return ink;
}

int setBits(const UString& text) {
    int n = 0;
    for (wchar_t c : text)
        for (int r = 0; r < 9; ++r)
            for (uint8_t b = FontGDI::glyphRow(static_cast<uint32_t>(c), r); b; b &= static_cast<uint8_t>(b - 1)) ++n;
    return n;
}

}  // namespace

TEST(FontDisplay, SystemFontDrawsItsGlyphsWhereTheFlagsSay) {
    REQUIRE_FONT_DISPLAY();
    Display d;
    ASSERT_TRUE(d.g()->gl.isLoaded());
    FontGDI* font = new FontGDI();
    const uint32_t black = 0xff000000u;
    struct Case { int32_t flags; int left; int top; };
    // "Hi" is 6 wide (5 columns of ink) and 7 rows of ink from the top of the line.
    const Case cases[] = {
        {0, 400, 240}, {0x8, 394, 240}, {0x4, 397, 240}, {0x20, 400, 231}, {0x80, 400, 233}, {0x10, 400, 236},
    };
    for (const Case& c : cases) {
        theEngine->frameCount++;
        auto frame = drawAndGrab(d.g(), [&] { font->drawTextAt(0xffffffffu, c.flags, L"Hi", Vector(0, 0, 0)); });
        const Ink ink = inkOf(*frame, black);
        EXPECT_EQ(ink.count, setBits(L"Hi")) << std::hex << c.flags;
        EXPECT_EQ(ink.left, c.left) << std::hex << c.flags;
        EXPECT_EQ(ink.top, c.top) << std::hex << c.flags;
        EXPECT_EQ(ink.right - ink.left, 4) << std::hex << c.flags;
        EXPECT_EQ(ink.bottom - ink.top, 6) << std::hex << c.flags;
    }
    // A text wider than one strip is drawn from several strips side by side without a seam.
    const UString wide(60, L'M');   // 360 pixels
    auto frame = drawAndGrab(d.g(), [&] { font->drawTextAt(0xffffffffu, 0, wide, Vector(-300, 0, 0)); });
    EXPECT_EQ(inkOf(*frame, black).count, setBits(wide));
    EXPECT_EQ(inkOf(*frame, black).left, 100);
    EXPECT_EQ(inkOf(*frame, black).right, 100 + 359 - 1);
    font->destroy();
}

TEST(FontDisplay, CachedTextLooksLikeGlyphByGlyphText) {
    REQUIRE_FONT_DISPLAY();
    Display d;
    FontCodePage::languageCodePage = L"1252";
    Texture* glyphs = fonttest::glyphTexture({5, 6, 7, 3, 4, 8}, 12);
    FontQuad* font = new FontQuad();
    font->bCacheClearWhite = false;
    font->addSourceTexture(glyphs, 'a');
    font->name = L"d";
    font->finishLoading();
    const uint32_t black = 0xff000000u;
    auto draw = [&](int32_t flags, const UString& text) {
        ++theEngine->frameCount;
        theEngine->statRenderables = 0;
        return drawAndGrab(d.g(), [&] { font->drawTextAt(0xffffffffu, flags, text, Vector(-50, 20, 0)); });
    };
    auto cached = draw(0, L"abcdef");
    EXPECT_EQ(theEngine->statRenderables, 1) << "one strip";
    EXPECT_NE(font->pFontCache->findText(L"abcdef"), nullptr);
    auto glyphByGlyph = draw(FontQuad::DRAW_NO_CACHE, L"abcdef");
    EXPECT_EQ(theEngine->statRenderables, 6) << "six glyphs";
    EXPECT_EQ(cached->pixels, glyphByGlyph->pixels) << "the strip holds exactly the glyphs";
    const Ink ink = inkOf(*cached, black);
    EXPECT_EQ(ink.left, 350);
    EXPECT_EQ(ink.top, 220);
    EXPECT_EQ(ink.right, 350 + 5 + 6 + 7 + 3 + 4 + 8 + 5 - 1);
    EXPECT_EQ(pixelAt(*cached, 352, 225), fonttest::glyphColour(0));
    EXPECT_EQ(pixelAt(*cached, 355, 225), black) << "the spacing column";
    draw(0, L"abc");
    EXPECT_EQ(theEngine->statRenderables, 3) << "three characters go glyph by glyph";
    d.g()->bEnableFontCache = false;
    draw(0, L"abcd");
    EXPECT_EQ(theEngine->statRenderables, 4) << "the cache switched off";
    d.g()->bEnableFontCache = true;

    // The shadow: only in high detail, in its colour at the offset, under the text.
    auto plain = draw(0, L"ab");
    d.g()->bHighDetail = true;
    ++theEngine->frameCount;
    auto shadowed = drawAndGrab(d.g(), [&] {
        font->drawTextShadowedAt(0xffffffffu, 0, L"ab", 0xff00ff00u, Vector(-50, 20, 0), Vector(2, -2, 0));
    });
    EXPECT_EQ(pixelAt(*shadowed, 352, 225), fonttest::glyphColour(0));
    // The shadow colour tints the glyph's own colour: only its green channel is left.
    const uint32_t shadow = pixelAt(*shadowed, 363, 232);
    EXPECT_NE(shadow, black) << "the shadow shows right of and below the text";
    EXPECT_EQ(shadow & 0x00ff00ffu, 0u) << std::hex << shadow;
    EXPECT_EQ(pixelAt(*plain, 363, 232), black);
    d.g()->bHighDetail = false;
    auto noShadow = drawAndGrab(d.g(), [&] {
        font->drawTextShadowedAt(0xffffffffu, 0, L"ab", 0xff00ff00u, Vector(-50, 20, 0), Vector(2, -2, 0));
    });
    EXPECT_EQ(noShadow->pixels, plain->pixels);
    font->destroy();
    glyphs->destroy();
}

TEST(ConsoleDisplay, DrawsInWindowPixelsAndSwitchesTheFontCache) {
    REQUIRE_FONT_DISPLAY();
    Display d;
    theEngine->systemFont = new FontGDI();
    Console* console = new Console();
    EXPECT_FLOAT_EQ(console->camera->position.z, -400.0f);
    EXPECT_FLOAT_EQ(console->camera->aspectRatio, 0.6f);
    console->executeCommand(L"fontcache 0");
    EXPECT_FALSE(d.g()->bEnableFontCache);
    console->executeCommand(L"fontcache 5");
    EXPECT_TRUE(d.g()->bEnableFontCache);
    struct Case { int printed; int strips; };
    int printed = 0;
    for (const Case& c : {Case{0, 1}, Case{3, 4}, Case{50, 42}}) {
        while (printed < c.printed) console->print(L"line %d", printed++);
        console->bOpen = true;
        ++theEngine->frameCount;
        theEngine->statRenderables = 0;
        auto frame = drawAndGrab(d.g(), [&] { console->renderFrame(); });
        EXPECT_EQ(theEngine->statRenderables, c.strips) << c.printed << " lines: the input line and at most 41 more";
        // The input line's top is one line height (9 pixels) above the bottom-left corner.
        const Ink ink = inkOf(*frame, 0xff000000u);
        EXPECT_EQ(ink.left, 0);
        EXPECT_GE(ink.bottom, 471 + 6) << "'>' reaches the baseline";
        EXPECT_LE(ink.bottom, 479) << "the blinking '_' the bottom row";
        if (c.printed == 0) {
            EXPECT_EQ(ink.top, 471);
        } else {
            EXPECT_EQ(ink.top, 471 - 9 * std::min(c.printed, 41)) << "each older line one line height higher";
        }
    }
    console->bOpen = false;
    theEngine->statRenderables = 0;
    drawAndGrab(d.g(), [&] { console->renderFrame(); });
    EXPECT_EQ(theEngine->statRenderables, 0) << "a closed console draws nothing";
    console->destroy();
    theEngine->systemFont->destroy();
    theEngine->systemFont = nullptr;
}
