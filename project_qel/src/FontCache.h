// FontCache: whole texts pre-rendered into horizontal strips of cache textures, one strip per
// FontCacheEntry, looked up by their exact characters. A strip is reused once its text has gone
// undrawn for cacheTTLframes frames; the cache empties when the engine gives up its display.
// Owns its textures and entries.
#pragma once

#include <cstdint>

#include "QelBase.h"
#include "TextUtils.h"

class FontCacheEntry;
class FontQuad;

class FontCache : public QelBase {
    QEL_DECLARE_CLASS()
public:
    FontCache(const UString& name, int32_t lineHeight, bool bClearWhite);
    ~FontCache() override;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The primary entry holding exactly this text, or null.
    FontCacheEntry* findText(const UString& text);
    // Store the text in as many free entries as it needs; the first of them.
    FontCacheEntry* addFontQuadText(const UString& text, FontQuad* font);
    // Store a rendered bitmap (32-bit pixels, rows from the top) cut into lineWidth pieces.
    FontCacheEntry* addBitmapText(const UString& text, const uint32_t* pixels, int32_t width, int32_t height);
    // One more texture cut into strips; its first entry.
    FontCacheEntry* createCacheTexture();
    void onQELmodeChange(int32_t oldMode, int32_t newMode) override;

    int32_t textureSize = 256;
    int32_t artScale = 1;
    int32_t lineWidth = 254;
    UString name;
    int32_t lineHeight = 0;
    int32_t bClearWhite = 0;
    int32_t cacheTTLframes = 2;
    static constexpr int32_t kMaxCacheTTLframes = 100;
    QelBase textures;   // children: the cache textures
    QelBase entries;    // children: the entries, in creation order

private:
    // A released free entry, or the first of a new texture.
    FontCacheEntry* takeFreeEntry();
    // Links entry after previous (or makes it the head) for the text being stored.
    void chain(FontCacheEntry*& result, FontCacheEntry*& previous, FontCacheEntry* entry, const UString& text);
};
