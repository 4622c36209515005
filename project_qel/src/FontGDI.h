// FontGDI: the engine's own 9-pixel bitmap font of the 128 ASCII characters, compiled into the
// program so that the console and the statistics draw before any data is loaded. Every text is
// rendered once into a bitmap and drawn from the font's text cache. Owns its cache.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"
#include "Vector.h"

class FontCache;
class FontCacheEntry;
class Renderable;

class FontGDI : public QelBase {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t bitmapFontHeight = 9;

    FontGDI();
    ~FontGDI() override;
    FontGDI(const FontGDI&) = delete;
    FontGDI& operator=(const FontGDI&) = delete;

    // Raw width (every character 0..127 its width plus one blank column) and height.
    void measureText(const UString& text, int32_t& width, int32_t& height) const;
    FontCacheEntry* getCachedText(const UString& text);
    // Renders the text into a bitmap and stores it; null for a text without any character 0..127.
    FontCacheEntry* addTextToCache(const UString& text);
    void drawText(Renderable* renderable, int32_t flags, const UString& text);
    void drawTextAt(UColor color, int32_t flags, const UString& text, const Vector& position);

    // The glyph table: width 1..5, and 9 row bytes, bottom row first, bit 7 the leftmost column.
    static int32_t glyphWidth(uint32_t c);
    static uint8_t glyphRow(uint32_t c, int32_t rowFromBottom);

    int32_t heightPixels = 9;
    FontCache* pFontCache = nullptr;   // owned
    int32_t fontHeightRaw = 9;
    int32_t fontBaselineRaw = 7;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 2;
    Vector scale{1.0f, 1.0f, 1.0f};
};
