// FontQuad: glyph loading in code-page order, composite characters, measuring, alignment, and
// drawing glyph by glyph or from the text cache through temporary renderables.
#include "FontQuad.h"

#include <cmath>

#include "Camera.h"
#include "Context.h"
#include "DataSourceScope.h"
#include "ErrorManager.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontCodePage.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Quad.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

// Drives a quad font in which each glyph is a textured quad, reached through sparse pages of 256
// symbols covering the Basic Multilingual Plane. loadTextures walks numbered glyph textures and
// gives their skins to code points in order through the code-page table of languageCodePage.
// setupCompositeChars pairs base and accent glyphs, and finishLoading fixes the baseline, rebuilds
// the text cache and computes the display scale. Measuring works in raw glyph units times scale.
// drawText draws accents first, then the glyphs one by one or from cached strips.
QEL_IMPLEMENT_NAMED_CLASS(FontQuad, 0x03798622, QelBase::staticClass(), nullptr)

namespace {
const char* const kFontQuadSource = "project_qel/src/FontQuad";

// Reports a failed check under this file's name.
[[noreturn]] void fontAssert(const wchar_t* statement, const char* function, int line) {
    ErrorManager::assertFailed(statement, function, kFontQuadSource, line);
}
}  // namespace

FontQuad::FontQuad() = default;

// The pages come from new[] and so go with delete[]; the glyph quads the symbols point at are not
// deleted here.
FontQuad::~FontQuad() {
    if (pFontCache) pFontCache->destroy();
    pFontCache = nullptr;
    for (FontSymbol*& page : pages) {
        delete[] page;
        page = nullptr;
    }
}

// The mask folds higher code points into the plane, so 0x1F600 reads the slot of 0xF600. A page is
// made on first touch with its symbols in their default state, so looking up any character
// allocates its page.
FontSymbol* FontQuad::getSymbol(uint32_t c) {
    c &= 0xFFFF;   // the Basic Multilingual Plane only
    FontSymbol*& page = pages[c >> 8];
    if (!page) page = new FontSymbol[256]();
    return &page[c & 0xFF];
}

// Loads "<name>1", "<name>2" and so on until one is missing, then "<name>Extra1" and onward. The
// first main texture starts at glyph position 0, the first extra one at 256, and each later
// texture continues where the previous one stopped.
void FontQuad::loadTextures(const UString& baseName) {
    name = baseName;
    ResourceManager* resources = theEngine->resourceManager;
    for (int32_t n = 1;; ++n) {
        Texture* t = static_cast<Texture*>(resources->find(formatString(L"%s%d", name.c_str(), n), false));
        if (!t) break;
        addSourceTexture(t, n == 1 ? 0 : kContinue);
    }
    for (int32_t n = 1;; ++n) {
        Texture* t = static_cast<Texture*>(resources->find(formatString(L"%sExtra%d", name.c_str(), n), false));
        if (!t) break;
        addSourceTexture(t, n == 1 ? 256 : kContinue);
    }
}

// Gives each skin of the texture the next glyph position, mapped to a code point through the
// language's table. Position 32 is counted but given no picture, so its code point measures
// spaceWidth. Example: a first texture of 40 skins fills positions 0 to 39 and a second one
// continues at 40.
void FontQuad::addSourceTexture(Texture* texture, int32_t firstPosition) {
    // Glyph pictures that do not fit the font are a damaged glyph archive.
    const DataSourceScope glyphs(texture ? texture->name : UString(), texture ? texture->bLoadFromDisk : true);
    if (firstPosition != kContinue) nextSymbolToLoad = firstPosition;
    const FontCodePage::Table table = FontCodePage::chooseTable(FontCodePage::languageCodePage);
    const int32_t codepage2unicodeEntries = table.count();
    // Every skin needs a table entry; this count is checked before any symbol is assigned.
    if (!(nextSymbolToLoad + static_cast<int32_t>(texture->skins.size()) <= codepage2unicodeEntries))
        fontAssert(L"nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries", "addSourceTexture", __LINE__);
    for (Skin* skin : texture->skins) {
        if (nextSymbolToLoad != 32) {
            FontSymbol* sym = getSymbol(table.entries[static_cast<size_t>(nextSymbolToLoad)]);
            // Each code point may receive only one picture; a second mapping to the same code
            // point is reported.
            if (sym->pBaseQuad != nullptr) fontAssert(L"sym->pBaseQuad==NULL", "addSourceTexture", __LINE__);
            // A glyph texture must fit one OpenGL texture: a tiled one has no plain quads to copy from.
            Quad* quad = dynamic_cast<Quad*>(skin);
            if (quad == nullptr) fontAssert(L"dynamic_cast<Quad*>(skin)!=NULL", "addSourceTexture", __LINE__);
            sym->pBaseQuad = quad;
            skin->setOrigin(7);
            sym->spacing = defaultSpacing;
            const int32_t h = static_cast<int32_t>(skin->height);
            // Only positions up to 255 may raise fontHeightRaw; later ones must fit within it,
            // since finishLoading sizes the cache lines from it.
            if (nextSymbolToLoad <= 255) {
                if (h > fontHeightRaw) fontHeightRaw = h;
            } else if (!(h <= fontHeightRaw)) {
                fontAssert(L"sym->pBaseQuad->height<=fontHeightRaw", "addSourceTexture", __LINE__);
            }
        }
        ++nextSymbolToLoad;
    }
}

// Takes effect at the next onPresentationChange, and only when touchOffsetMode is 0.
void FontQuad::enableScaleToDrawable() {
    if (theEngine->touchOffsetMode == 0) bScaleToDrawable = true;
}

void FontQuad::setupCompositeChars() {
    for (const FontCodePage::CompositeChar& c :
         FontCodePage::compositeList(FontCodePage::languageCodePage, FontCodePage::languageCompositeChars))
        setCompositeChar(c.composite, c.base, c.accent, c.accentX, c.accentY);
}

void FontQuad::setCompositeChar(uint32_t composite, uint32_t base, uint32_t accent, int32_t accentX, int32_t accentY) {
    // Base and accent are copied before the composite's slot is reset, so the reset cannot change
    // them even if the codes coincide.
    const FontSymbol baseSym = *getSymbol(base);
    const FontSymbol accentSym = *getSymbol(accent);
    FontSymbol* sym = getSymbol(composite);
    *sym = FontSymbol();
    sym->pBaseQuad = baseSym.pBaseQuad;
    sym->pAccentQuad = accentSym.pBaseQuad;
    if (sym->pAccentQuad == nullptr) fontAssert(L"sym->pAccentQuad!=NULL", "setCompositeChar", __LINE__);
    const int32_t accentW = static_cast<int32_t>(sym->pAccentQuad->width);
    const int32_t accentH = static_cast<int32_t>(sym->pAccentQuad->height);
    const int32_t baseW = sym->pBaseQuad ? static_cast<int32_t>(sym->pBaseQuad->width) : spaceWidth;
    // Centres the accent over the base. Example: a base 5 wide and an accent 3 wide give (5 + 1 -
    // 3) * 0.5 = 1.5, truncated to 1; a base without a quad counts as spaceWidth wide.
    if (accentX == FontCodePage::kComputed) accentX = static_cast<int32_t>((baseW + 1 - accentW) * 0.5);
    if (accentY == FontCodePage::kComputed) {
        const uint32_t b = base & 0xFFFF;
        const bool small = (b >= 'a' && b <= 'z') || b == 0x7F;
        // Lifts the accent above the lowercase line for a to z and 0x7F, else above the uppercase
        // line. Example: an accent 2 high over a lowercase line of 2 gives 2 + 1 - 2 = 1.
        accentY = accentH + 1 - (small ? fontLowercaseLineRaw : fontUppercaseLineRaw);
    }
    sym->accentX = accentX;
    sym->accentY = accentY;
    sym->spacing = baseSym.spacing;
}

// Call after all glyph textures are added. The baseline becomes the height of the first of 'A',
// 'a' and '0' that has a glyph, and keeps its value when none has. The cache is rebuilt because
// its line height, s * fontHeightRaw + 1, depends on the final height and art scale.
void FontQuad::finishLoading() {
    for (uint32_t c : {uint32_t('A'), uint32_t('a'), uint32_t('0')}) {
        if (Quad* q = getSymbol(c)->pBaseQuad) {
            fontBaselineRaw = static_cast<int32_t>(q->height);
            break;
        }
    }
    if (pFontCache) pFontCache->destroy();
    const int32_t s = Texture::artScale();
    pFontCache = new FontCache(formatString(L"%s%dpx", name.c_str(), fontHeightRaw), s * fontHeightRaw + 1,
                               bCacheClearWhite);
    onPresentationChange();
}

void FontQuad::onPresentationChange() {
    scale = Vector(1.0f, 1.0f, 1.0f);
    if (bScaleToDrawable && theEngine->graphics) {
        const QelGraphics* g = theEngine->graphics;
        scale = Vector(g->pixelScaleX, g->pixelScaleY, g->pixelScale);
    }
    // Scaled metrics are truncated toward zero: a raw height of 13 at scale 1.5 gives 19.
    fontHeight = static_cast<int32_t>(static_cast<float>(fontHeightRaw) * scale.y);
    fontBaseline = static_cast<int32_t>(static_cast<float>(fontBaselineRaw) * scale.y);
    fontUppercaseLine = static_cast<int32_t>(static_cast<float>(fontUppercaseLineRaw) * scale.y);
    fontLowercaseLine = static_cast<int32_t>(static_cast<float>(fontLowercaseLineRaw) * scale.y);
}

void FontQuad::getGlyphSize(uint32_t c, int32_t& width, int32_t& height) {
    const FontSymbol* sym = getSymbol(c);
    if (!sym->pBaseQuad) {
        width = spaceWidth;
        height = 0;
        return;
    }
    width = static_cast<int32_t>(sym->pBaseQuad->width);
    height = static_cast<int32_t>(sym->pBaseQuad->height);
}

int32_t FontQuad::getAdvance(uint32_t c) {
    const FontSymbol* sym = getSymbol(c);
    const int32_t w = sym->pBaseQuad ? static_cast<int32_t>(sym->pBaseQuad->width) : spaceWidth;
    return w + sym->spacing;
}

// Sums the advances; without trailingSpacing the last character's spacing is taken off. Example:
// two characters advancing 6 and 4, each with spacing 1, give 10, or 9.
int32_t FontQuad::getRawWidth(const UString& text, bool trailingSpacing) {
    int32_t w = 0;
    for (wchar_t ch : text) w += getAdvance(static_cast<uint32_t>(ch));
    if (!text.empty() && !trailingSpacing) w -= getSymbol(static_cast<uint32_t>(text.back()))->spacing;
    return w;
}

// With position given, *position comes in as a pixel width and goes out as the number of whole
// characters that fit. Example: scale 2 and position 20 give a target of 10 raw; with advances of
// 4, the third character would reach 12, so position becomes 2 and width 16.
void FontQuad::measureText(const UString& text, bool trailingSpacing, int32_t* position, float& width, float& height) {
    height = static_cast<float>(fontHeightRaw) * scale.y;
    if (!position) {
        width = static_cast<float>(getRawWidth(text, trailingSpacing)) * scale.x;
        return;
    }
    const int32_t target = static_cast<int32_t>(static_cast<float>(*position) / scale.x);
    int32_t running = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int32_t advance = getAdvance(static_cast<uint32_t>(text[i]));
        if (running + advance > target) {
            *position = static_cast<int32_t>(i);
            width = static_cast<float>(running) * scale.x;
            return;
        }
        running += advance;
    }
    *position = static_cast<int32_t>(text.size());
    width = static_cast<float>(getRawWidth(text, trailingSpacing)) * scale.x;
}

// Counts only the plain pieces, each with trailing spacing, skipping one position for the mark
// plus kMarkupLength more; the result is raw and unscaled, unlike measureText.
void FontQuad::measureMarkedText(const UString& text, float& width, float& height) {
    int32_t total = 0;
    size_t at = 0;
    for (;;) {
        const size_t mark = text.find(kMarkup, at);
        const UString piece = text.substr(at, mark == UString::npos ? UString::npos : mark - at);
        total += getRawWidth(piece, true);
        if (mark == UString::npos) break;
        // The markup may be cut short by the end of the text.
        at = std::min(text.size(), mark + 1 + kMarkupLength);
    }
    width = static_cast<float>(total);
    height = static_cast<float>(fontHeightRaw);
}

Vector FontQuad::getAlignmentOffset(int32_t flags, int32_t rawWidth) const {
    return alignmentOffset(flags, rawWidth, fontHeightRaw, fontUppercaseLineRaw, fontBaselineRaw);
}

// The flags add up, and the halves truncate toward zero: a width of 31 with ALIGN_CENTER_X gives x
// = -15.
Vector FontQuad::alignmentOffset(int32_t flags, int32_t rawWidth, int32_t heightRaw, int32_t uppercaseLineRaw,
                                 int32_t baselineRaw) {
    int32_t x = 0, y = 0;
    if (flags & ALIGN_CENTER_X) x -= rawWidth / 2;
    if (flags & ALIGN_RIGHT) x -= rawWidth;
    if (flags & ALIGN_CENTER_Y) y += heightRaw / 2;
    if (flags & ALIGN_BOTTOM) y += heightRaw;
    if (flags & ALIGN_MIDDLE_CAPS) y += (uppercaseLineRaw + baselineRaw) / 2;
    if (flags & ALIGN_BASELINE) y += baselineRaw;
    return Vector(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

// Null before finishLoading has made a cache.
FontCacheEntry* FontQuad::getCachedText(const UString& text) {
    if (!pFontCache) return nullptr;
    if (FontCacheEntry* e = pFontCache->findText(text)) return e;
    return pFontCache->addFontQuadText(text, this);
}

void FontQuad::drawText(Renderable* renderable, int32_t flags, const UString& text) {
    if (text.empty()) return;
    const int32_t W = getRawWidth(text, false);
    Vector offset = getAlignmentOffset(flags, W);
    offset.x *= scale.x;
    offset.y *= scale.y;

    // rel is the text's corner relative to the camera. Truncating it in drawable pixels and
    // converting back gives the aligned corner, and the difference is added to the offset.
    // Example: drawable scale 2, window scale 0.5 and rel.x 10.3 give trunc(20.6) * 0.5 = 10, so
    // offset.x moves by -0.3.
    if (bScaleToDrawable && theEngine->graphics && theEngine->currentContext && theEngine->currentContext->camera) {
        // Whole pixels: move the text so that its corner lands on a pixel of the drawable.
        const QelGraphics* g = theEngine->graphics;
        const Vector drawable = g->getDrawableScale(), window = g->getWindowScale();
        const Vector rel = renderable->position + offset - theEngine->currentContext->camera->position;
        const float sx = std::trunc(rel.x * drawable.x) * window.x, sy = std::trunc(rel.y * drawable.y) * window.y;
        offset.x += sx - rel.x;
        offset.y += sy - rel.y;
    }

    Renderable glyph;
    glyph.setOneOffPlacementInside(renderable->Xform, renderable->color, offset, scale);

    // Accents first, walking the text in raw units.
    {
        // Accent positions are raw units inside the glyph's transform, which already holds the
        // offset and scale; the placement is set up only when the first composite is met.
        Renderable accent;
        int32_t x = 0;
        bool prepared = false;
        for (wchar_t ch : text) {
            const FontSymbol* sym = getSymbol(static_cast<uint32_t>(ch));
            if (sym->pAccentQuad) {
                if (!prepared) {
                    accent.setOneOffPlacementInside(glyph.Xform, renderable->color, Vector(), Vector(1.0f, 1.0f, 1.0f));
                    prepared = true;
                }
                accent.pSkin = sym->pAccentQuad;
                accent.position = Vector(static_cast<float>(x + sym->accentX), static_cast<float>(sym->accentY), 0.0f);
                accent.updateVisuals();
                accent.render();
            }
            x += getAdvance(static_cast<uint32_t>(ch));
        }
    }

    // The cache serves only texts longer than three characters, when the font's bUseCache and the
    // graphics' cache switch are on and DRAW_NO_CACHE is not given.
    const bool fromCache = bUseCache && !(flags & DRAW_NO_CACHE) && theEngine->graphics &&
                           theEngine->graphics->bEnableFontCache && text.size() > 3;
    if (fromCache) {
        FontCacheEntry::drawChain(getCachedText(text), &glyph, scale.x);
        return;
    }
    for (wchar_t ch : text) {
        const FontSymbol* sym = getSymbol(static_cast<uint32_t>(ch));
        if (sym->pBaseQuad) {
            glyph.pSkin = sym->pBaseQuad;
            glyph.updateVisuals();
            glyph.render();
        }
        // Characters without a quad still advance the pen.
        glyph.position.x += scale.x * static_cast<float>(getAdvance(static_cast<uint32_t>(ch)));
    }
}

void FontQuad::drawTextAt(UColor color, int32_t flags, const UString& text, const Vector& position) {
    Renderable at;
    at.setOneOffPlacement(color, position);
    drawText(&at, flags, text);
}

// The shadow is drawn only in high detail, once at shadowOffset in shadowColor. Position and
// colour are then restored before the main draw, so the caller's renderable ends as it came.
void FontQuad::drawTextShadowed(Renderable* renderable, int32_t flags, const UString& text, UColor shadowColor,
                                const Vector& shadowOffset) {
    if (theEngine->graphics && theEngine->graphics->bHighDetail) {
        const Vector savedPosition = renderable->position;
        const UColor savedColor = renderable->color;
        renderable->position = savedPosition + shadowOffset;
        renderable->color = shadowColor;
        renderable->updateVisuals();
        drawText(renderable, flags, text);
        renderable->position = savedPosition;
        renderable->color = savedColor;
        renderable->updateVisuals();
    }
    drawText(renderable, flags, text);
}

void FontQuad::drawTextShadowedAt(UColor color, int32_t flags, const UString& text, UColor shadowColor,
                                  const Vector& position, const Vector& shadowOffset) {
    Renderable at;
    at.setOneOffPlacement(color, position);
    drawTextShadowed(&at, flags, text, shadowColor, shadowOffset);
}

// A text that fits maxWidth pixels is returned whole. Otherwise the kept characters must fit
// within maxWidth minus the width of the dots. Example: maxWidth 50 with dots 9 wide at scale 1
// keeps the characters fitting in 41, then appends the dots.
UString FontQuad::getEllipsisText(const UString& text, int32_t maxWidth) {
    if (static_cast<float>(getRawWidth(text, false)) * scale.x <= static_cast<float>(maxWidth)) return text;
    const UString dots = L"...";
    int32_t position = static_cast<int32_t>(static_cast<float>(maxWidth) -
                                            static_cast<float>(getRawWidth(dots, false)) * scale.x);
    float w = 0.0f, h = 0.0f;
    measureText(text, false, &position, w, h);
    return text.substr(0, static_cast<size_t>(position)) + dots;
}

void FontQuad::drawTextEllipsis(Renderable* renderable, int32_t flags, const UString& text, int32_t maxWidth) {
    drawText(renderable, flags, getEllipsisText(text, maxWidth));
}
