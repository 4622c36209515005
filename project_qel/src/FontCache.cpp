// FontCache: finding texts, taking free strips, chaining the pieces of long texts, and the cache
// textures, blank in the colour the font asks for.
#include "FontCache.h"

#include "ErrorManager.h"
#include "FontCacheEntry.h"
#include "FontQuad.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "Texture.h"

QEL_IMPLEMENT_NAMED_CLASS(FontCache, 0x71A2052B, QelBase::staticClass(), nullptr)

namespace {
// Passed as the file name in this file's assertion reports.
const char* const kFontCacheSource = "project_qel/src/FontCache";
}

FontCache::FontCache(const UString& name_, int32_t lineHeight_, bool bClearWhite_)
    : name(name_), lineHeight(lineHeight_), bClearWhite(bClearWhite_ ? 1 : 0) {
    // For example, an art scale of 2 gives 512-pixel cache textures and strips up to 508 pixels
    // wide.
    artScale = Texture::artScale();
    textureSize = 256 * artScale;
    lineWidth = 254 * artScale;
    // Without a user configuration, cacheTTLframes keeps the value it already had.
    MemoryIniFile* config = theEngine->userConfig;
    if (config) {
        const wchar_t* section = getClass()->name.c_str();
        // Below 1 a strip filled this frame would count as free while its own text is still being
        // stored; far above, texts that change every frame would pile up strips.
        cacheTTLframes = config->getOrAddInt(section, L"cacheTTLframes", 2, 1, kMaxCacheTTLframes);
    }
}

// Entries are made on a texture and so are destroyed before the textures.
FontCache::~FontCache() {
    entries.destroyAllChildren();
    textures.destroyAllChildren();
}

// Only the first piece of a chain is given the text, so a match must be a primary line; the size
// is compared first as a quick way to skip most entries.
FontCacheEntry* FontCache::findText(const UString& text) {
    for (BasicLink* link = entries.firstChild; link; link = link->next) {
        if (!link->isActive()) continue;
        FontCacheEntry* e = static_cast<FontCacheEntry*>(link);
        if (e->text.size() != text.size() || e->text != text) continue;
        if (!e->bPrimaryLine) ErrorManager::assertFailed(L"_o->bPrimaryLine", "findText", kFontCacheSource, __LINE__);
        return e;
    }
    return nullptr;
}

// Only a primary line whose time to live has passed is taken: with a time to live of 2, a line
// last used in frame 10 is free from frame 12. With none free, the first strip of a new texture is
// used.
FontCacheEntry* FontCache::takeFreeEntry() {
    const int32_t frame = theEngine->frameCount;
    for (BasicLink* link = entries.firstChild; link; link = link->next) {
        if (link->bMarkedForDeletion) continue;
        FontCacheEntry* e = static_cast<FontCacheEntry*>(link);
        // In 64 bits: a late frame plus a long time to live must not wrap round to "long ago".
        if (e->bPrimaryLine && static_cast<int64_t>(e->lastUsedFrame) + cacheTTLframes <= frame) {
            e->release();
            return e;
        }
    }
    return createCacheTexture();
}

// The first piece becomes the result and holds the whole text; each later piece is linked through
// pNext and marked as not primary, so findText and takeFreeEntry pass over it.
void FontCache::chain(FontCacheEntry*& result, FontCacheEntry*& previous, FontCacheEntry* entry, const UString& text) {
    if (previous) {
        previous->pNext = entry;
        entry->bPrimaryLine = false;
    } else {
        result = entry;
        entry->text = text;
    }
    previous = entry;
}

// Each piece stores as much of the text as fits and returns how many characters it used, which are
// cut from the front before the next piece is taken.
FontCacheEntry* FontCache::addFontQuadText(const UString& text, FontQuad* font) {
    FontCacheEntry *result = nullptr, *previous = nullptr;
    UString remaining = text;
    while (!remaining.empty()) {
        FontCacheEntry* entry = takeFreeEntry();
        chain(result, previous, entry, text);
        const int32_t placed = entry->fillCacheFromFontQuad(remaining, font);
        remaining.erase(0, static_cast<size_t>(placed));
    }
    return result;
}

// The bitmap is cut into columns of lineWidth: a width of 600 with strips 254 wide gives 0–254,
// 254–508 and 508–600. A width of zero gives a null result.
FontCacheEntry* FontCache::addBitmapText(const UString& text, const uint32_t* pixels, int32_t width, int32_t height) {
    FontCacheEntry *result = nullptr, *previous = nullptr;
    for (int32_t left = 0; left < width; left += lineWidth) {
        FontCacheEntry* entry = takeFreeEntry();
        chain(result, previous, entry, text);
        entry->fillCacheFromGDI(pixels, width, height, IntRect(left, 0, height, std::min(left + lineWidth, width)));
    }
    return result;
}

FontCacheEntry* FontCache::createCacheTexture() {
    // Textures larger than 256 pixels also carry the large-limit flag.
    const int32_t flags = textureSize > 256 ? (Texture::FLAG_KEEP_SOURCE | Texture::FLAG_LARGE_LIMIT)
                                            : Texture::FLAG_KEEP_SOURCE;
    Texture* texture = new Texture(textureSize, textureSize, flags);
    // The index is the count before this texture is added, so labels number from 0.
    texture->label = formatString(L"FontCacheTex%s[%d]", name.c_str(), static_cast<int32_t>(textures.getCount()));
    textures.addChild(texture);
    MemoryImageFile* image = texture->getSavedSourceData();
    image->clear(nullptr, bClearWhite != 0);
    texture->copyImageData(image, nullptr, nullptr);

    FontCacheEntry* result = nullptr;
    // For example, 256 / 20 gives 12 strips, and the last 16 rows are left unused; a line height
    // of zero or less gives no strips and fails the assertion below.
    const int32_t count = lineHeight > 0 ? textureSize / lineHeight : 0;
    for (int32_t k = 0; k < count; ++k) {
        FontCacheEntry* e = new FontCacheEntry(texture, IntRect(0, k * lineHeight, (k + 1) * lineHeight, textureSize),
                                               artScale);
        entries.addChild(e);
        if (!result) result = e;
    }
    if (!(result != NULL)) ErrorManager::assertFailed(L"result!=NULL", "createCacheTexture", kFontCacheSource, __LINE__);
    return result;
}

// Every entry and texture is dropped when the mode goes from inactive to lost, and later texts
// build fresh textures through takeFreeEntry.
void FontCache::onQELmodeChange(int32_t oldMode, int32_t newMode) {
    if (oldMode == MODE_INACTIVE && newMode == MODE_LOST) {
        entries.destroyAllChildren();
        textures.destroyAllChildren();
    }
}
