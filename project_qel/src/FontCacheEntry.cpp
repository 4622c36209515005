// FontCacheEntry: filling a strip from glyphs or from a bitmap in the texture's saved image, then
// uploading just that strip, and drawing the strip's quad.
#include "FontCacheEntry.h"

#include <algorithm>
#include <cstring>

#include "ErrorManager.h"
#include "FontQuad.h"
#include "IntPoint.h"
#include "MemoryImageFile.h"
#include "Qel.h"
#include "Quad.h"
#include "Renderable.h"
#include "Texture.h"

// Fills, uploads and draws one strip of a text cache texture. An entry copies either glyph
// pictures from a quad font's saved source images (fillCacheFromFontQuad) or a rectangle of a
// caller's 32-bit bitmap (fillCacheFromGDI) into the texture's saved image at cacheBounds.
// showStrip then points the quad at the filled part and uploads the strip. Every fill and every
// draw stamps lastUsedFrame with the engine's frame count. Pieces of one long text are linked
// through pNext, and release and drawChain follow that chain.
QEL_IMPLEMENT_NAMED_CLASS(FontCacheEntry, 0xDA19E11D, QelBase::staticClass(), nullptr)

namespace {
const char* const kFontCacheEntrySource = "project_qel/src/FontCacheEntry";
}

// The quad starts out covering the whole strip, with UVs taken from the texture's pixel rectangle;
// a later fill narrows it to the drawn part through showStrip.
FontCacheEntry::FontCacheEntry(Texture* texture, const IntRect& strip, int32_t artScale_)
    : cacheBounds(strip), artScale(artScale_) {
    pQuad = new Quad();
    pQuad->pTexture = texture;
    pQuad->frameRect = strip;
    texture->pixelToUV(strip, pQuad->uvTopLeft, pQuad->uvBottomRight);
    pQuad->updateGeometry();
}

// Only the quad is destroyed; the texture is not touched here.
FontCacheEntry::~FontCacheEntry() {
    if (pQuad) pQuad->destroy();
    pQuad = nullptr;
}

Texture* FontCacheEntry::texture() const { return pQuad->pTexture; }

// Blanks the strip in the saved image when the texture keeps one, and resets text, primary flag
// and lastUsedFrame to the unused state. It then releases the following entry recursively, so a
// whole chain is freed and unlinked from one call.
void FontCacheEntry::release() {
    if (MemoryImageFile* image = texture()->pSavedSourceData) image->clear(&cacheBounds, true);
    text.clear();
    bPrimaryLine = true;
    lastUsedFrame = -999;
    FontCacheEntry* following = pNext;
    pNext = nullptr;
    if (following) following->release();
}

// The quad shows only frame, but the copy to the texture covers all of cacheBounds, so blanked
// margins are uploaded too.
void FontCacheEntry::showStrip(const IntRect& frame) {
    pQuad->frameRect = frame;
    texture()->pixelToUV(frame, pQuad->uvTopLeft, pQuad->uvBottomRight);
    pQuad->updateGeometry();
    pQuad->setOrigin(7);
    texture()->copyImageData(texture()->getSavedSourceData(), &cacheBounds, nullptr);
}

// Positions are art pixels times s: a margin of s on each side, and each glyph advances (width +
// spacing) * s, never below 0. Example: s = 2 and a strip from 0 to 254 give x = 2 and limit 252;
// a glyph 5 wide with spacing 1 advances 12. The returned count tells the caller how many
// characters the strip took.
int32_t FontCacheEntry::fillCacheFromFontQuad(const UString& line, FontQuad* font) {
    const int32_t s = artScale;
    lastUsedFrame = theEngine->frameCount;
    MemoryImageFile* dest = texture()->getSavedSourceData();
    // The strip is blanked first so that gaps between glyphs show no remains of an earlier text.
    dest->clear(&cacheBounds, font->bCacheClearWhite);

    int32_t x = cacheBounds.left + s;
    const int32_t limit = cacheBounds.right - s;
    int32_t numCharsBlitted = 0;
    for (wchar_t ch : line) {
        const FontSymbol* sym = font->getSymbol(static_cast<uint32_t>(ch));
        const int32_t w = sym->pBaseQuad ? static_cast<int32_t>(sym->pBaseQuad->width) : font->spaceWidth;
        const int32_t advance = std::max(0, (w + sym->spacing) * s);
        // A glyph whose advance would reach the right margin ends the fill; the remaining
        // characters are left for another entry.
        if (x + advance >= limit) break;
        if (sym->pBaseQuad) {
            Quad* glyph = sym->pBaseQuad;
            MemoryImageFile* source = glyph->pTexture->getSavedSourceData();
            IntRect from = glyph->frameRect;
            // Never more than the strip holds.
            from.bottom = std::min(from.bottom, from.top + cacheBounds.height());
            const IntPoint to(x, cacheBounds.top);
            dest->blit(source, &from, &to);
        }
        x += advance;
        ++numCharsBlitted;
    }
    if (!(numCharsBlitted > 0))
        ErrorManager::assertFailed(L"numCharsBlitted>0", "fillCacheFromFontQuad", kFontCacheEntrySource, __LINE__);
    // The frame runs from the left margin to the final x and is s * fontHeightRaw rows high.
    showStrip(IntRect(cacheBounds.left + s, cacheBounds.top, cacheBounds.top + s * font->fontHeightRaw, x));
    return numCharsBlitted;
}

// With artScale 1 or more, the copied range widens by one column on each side the bitmap has, and
// the destination starts one column earlier. Example: source columns 254..508 of a 600-wide bitmap
// become 253..509, 256 columns written from left + s - 1.
void FontCacheEntry::fillCacheFromGDI(const uint32_t* pixels, int32_t width, int32_t height, const IntRect& source) {
    const int32_t s = artScale;
    lastUsedFrame = theEngine->frameCount;
    int32_t destX = cacheBounds.left + s;
    int32_t L = source.left, R = source.right;
    const int32_t T = source.top, B = source.bottom;
    if (s >= 1) {
        // Neighbouring pieces overlap by a column so that filtering joins them.
        if (L > 0) {
            --L;
            --destX;
        }
        if (R < width) ++R;
    }
    MemoryImageFile* pDestMIF = texture()->pSavedSourceData ? texture()->getSavedSourceData() : nullptr;
    if (!(pDestMIF != NULL)) ErrorManager::assertFailed(L"pDestMIF!=NULL", "fillCacheFromGDI", kFontCacheEntrySource, __LINE__);
    const int32_t loopWidth = R - L, loopHeight = B - T;
    if (!(loopWidth <= cacheBounds.width()))
        ErrorManager::assertFailed(L"loopWidth<=cacheBounds.width()", "fillCacheFromGDI", kFontCacheEntrySource, __LINE__);
    if (!(loopHeight <= cacheBounds.height()))
        ErrorManager::assertFailed(L"loopHeight<=cacheBounds.height()", "fillCacheFromGDI", kFontCacheEntrySource, __LINE__);
    (void)height;
    // Rows are written straight into the saved image's pixel array, destination row
    // cacheBounds.top + row, source row T + row.
    if (pDestMIF->pImageData) {
        for (int32_t row = 0; row < loopHeight; ++row) {
            uint32_t* to = pDestMIF->pImageData + static_cast<size_t>(cacheBounds.top + row) * pDestMIF->width + destX;
            const uint32_t* from = pixels + static_cast<size_t>(T + row) * width + L;
            std::memcpy(to, from, static_cast<size_t>(loopWidth) * sizeof(uint32_t));
        }
    }
    const int32_t left = cacheBounds.left + s;
    // The frame spans source.width() columns from the margin, so the overlap columns are uploaded
    // but stay outside the visible quad.
    showStrip(IntRect(left, cacheBounds.top, cacheBounds.top + loopHeight, left + source.width()));
}

void FontCacheEntry::drawEntry(Renderable* renderable) {
    Renderable strip;
    strip.pSkin = pQuad;
    strip.setOneOffPlacementInside(renderable->Xform, renderable->color, Vector(), Vector(1.0f, 1.0f, 1.0f));
    strip.render();
    lastUsedFrame = theEngine->frameCount;
}

// After each strip the renderable moves right by the quad's width times scaleX, so the next piece
// starts where this one ends; the renderable stays moved past the last strip.
void FontCacheEntry::drawChain(FontCacheEntry* first, Renderable* renderable, float scaleX) {
    for (FontCacheEntry* e = first; e; e = e->pNext) {
        e->drawEntry(renderable);
        renderable->position.x += scaleX * e->pQuad->width;
        renderable->updateVisuals();
    }
}
