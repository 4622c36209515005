// FontQuad: a font whose glyphs are frames (quads) of glyph textures laid out in code-page order.
// Maps code points to glyphs page by page, builds accented letters from a base and an accent
// glyph, measures, aligns, shadows and shortens text, and draws longer texts through its text
// cache. Owns its symbol pages and its cache; the glyph quads belong to their textures.
#pragma once

#include <cstdint>

#include "ColorMatrix.h"
#include "QelBase.h"
#include "TextUtils.h"
#include "Vector.h"

class FontCache;
class FontCacheEntry;
class Quad;
class Renderable;
class Texture;

// One code point's glyph: a base quad, for a composite character an accent over it, and the
// extra advance after it.
struct FontSymbol {
    Quad* pBaseQuad = nullptr;     // not owned
    Quad* pAccentQuad = nullptr;   // not owned
    int32_t spacing = 0;
    int32_t accentX = 0;           // accent's top-left relative to the glyph's, x right
    int32_t accentY = 0;           // y up
};

class FontQuad : public QelBase {
    QEL_DECLARE_CLASS()
public:
    // Alignment flags of every drawing operation; their offsets add up.
    static constexpr int32_t ALIGN_CENTER_X = 0x4;
    static constexpr int32_t ALIGN_RIGHT = 0x8;
    static constexpr int32_t ALIGN_CENTER_Y = 0x10;
    static constexpr int32_t ALIGN_BOTTOM = 0x20;
    static constexpr int32_t ALIGN_MIDDLE_CAPS = 0x40;
    static constexpr int32_t ALIGN_BASELINE = 0x80;
    static constexpr int32_t DRAW_NO_CACHE = 0x100;
    static constexpr int32_t kContinue = 0xFFFF;   // addSourceTexture: continue at nextSymbolToLoad
    static constexpr wchar_t kMarkup = 0x1E;       // followed by 8 characters of markup
    static constexpr int32_t kMarkupLength = 8;

    FontQuad();
    ~FontQuad() override;
    FontQuad(const FontQuad&) = delete;
    FontQuad& operator=(const FontQuad&) = delete;

    // Loading, in the loader's order.
    void loadTextures(const UString& baseName);
    void addSourceTexture(Texture* texture, int32_t firstPosition);
    void enableScaleToDrawable();
    void setupCompositeChars();
    void setCompositeChar(uint32_t composite, uint32_t base, uint32_t accent, int32_t accentX, int32_t accentY);
    void finishLoading();
    void onPresentationChange() override;

    // Measuring.
    FontSymbol* getSymbol(uint32_t c);
    void getGlyphSize(uint32_t c, int32_t& width, int32_t& height);
    // Width and height in drawn units. With position: on entry an x distance in drawn units, on
    // return the index of the character under it (the text's length when the text is shorter),
    // the width then being that of the text before it.
    void measureText(const UString& text, bool trailingSpacing, int32_t* position, float& width, float& height);
    // Raw units; each U+001E and the 8 characters after it are not measured.
    void measureMarkedText(const UString& text, float& width, float& height);
    // Raw advance of one character: glyph width (or spaceWidth) plus its spacing.
    int32_t getAdvance(uint32_t c);
    int32_t getRawWidth(const UString& text, bool trailingSpacing);

    // Drawing, while a frame renders.
    void drawText(Renderable* renderable, int32_t flags, const UString& text);
    void drawTextAt(UColor color, int32_t flags, const UString& text, const Vector& position);
    void drawTextShadowed(Renderable* renderable, int32_t flags, const UString& text, UColor shadowColor,
                          const Vector& shadowOffset);
    void drawTextShadowedAt(UColor color, int32_t flags, const UString& text, UColor shadowColor,
                            const Vector& position, const Vector& shadowOffset);
    void drawTextEllipsis(Renderable* renderable, int32_t flags, const UString& text, int32_t maxWidth);
    FontCacheEntry* getCachedText(const UString& text);
    // The text drawTextEllipsis draws: unchanged when it fits, else cut and followed by "...".
    UString getEllipsisText(const UString& text, int32_t maxWidth);
    // The offset of the alignment flags for a text of the raw width, in raw units.
    Vector getAlignmentOffset(int32_t flags, int32_t rawWidth) const;
    // The same for any font of the given raw line measures; the system font aligns by it too.
    static Vector alignmentOffset(int32_t flags, int32_t rawWidth, int32_t heightRaw, int32_t uppercaseLineRaw,
                                  int32_t baselineRaw);

    int32_t spaceWidth = 4;
    int32_t defaultSpacing = 1;
    int32_t fontHeightRaw = 0;
    int32_t fontBaselineRaw = 0;
    int32_t fontUppercaseLineRaw = 0;
    int32_t fontLowercaseLineRaw = 0;
    int32_t fontHeight = 0;
    int32_t fontBaseline = 0;
    int32_t fontUppercaseLine = 0;
    int32_t fontLowercaseLine = 0;
    bool bUseCache = true;
    bool bCacheClearWhite = false;
    FontCache* pFontCache = nullptr;   // owned
    UString name = L"<unknown>";
    FontSymbol* pages[256] = {};       // owned, 256 symbols each, made on first use
    int32_t nextSymbolToLoad = 0;
    Vector scale{1.0f, 1.0f, 1.0f};
    bool bScaleToDrawable = false;
};
