// FontCacheEntry: one strip of a text cache texture holding one text or one piece of a long text,
// with the quad that shows the filled part. Owns its quad; the texture belongs to the cache.
#pragma once

#include <cstdint>

#include "IntRect.h"
#include "QelBase.h"
#include "TextUtils.h"

class FontQuad;
class Quad;
class Renderable;
class Texture;

class FontCacheEntry : public QelBase {
    QEL_DECLARE_CLASS()
public:
    FontCacheEntry(Texture* texture, const IntRect& strip, int32_t artScale);
    ~FontCacheEntry() override;
    FontCacheEntry(const FontCacheEntry&) = delete;
    FontCacheEntry& operator=(const FontCacheEntry&) = delete;

    // Frees the entry and the rest of its chain.
    void release();
    // Copies as many characters as fit, glyph by glyph, with the font's blank colour; their number.
    int32_t fillCacheFromFontQuad(const UString& text, FontQuad* font);
    // Copies the source rectangle of a bitmap (rows from the top).
    void fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const IntRect& source);
    void drawEntry(Renderable* renderable);
    // Draws the entry (none: nothing) and the rest of its chain side by side, moving the
    // renderable on by each strip's width times scaleX.
    static void drawChain(FontCacheEntry* first, Renderable* renderable, float scaleX);

    bool bPrimaryLine = true;
    FontCacheEntry* pNext = nullptr;
    int32_t lastUsedFrame = -999;
    UString text;
    Quad* pQuad = nullptr;   // owned
    IntRect cacheBounds;
    int32_t artScale = 1;

private:
    // The quad shows frame and is copied to the OpenGL texture.
    void showStrip(const IntRect& frame);
    Texture* texture() const;
};
