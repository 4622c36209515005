// Loader: glyph textures and tables registered by name, then the fonts made with their metrics.
#include "Loader.h"

#include "ErrorManager.h"
#include "FileManager.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "Global.h"
#include "MemoryFile.h"
#include "Qel.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace {

// Registers one numbered series; returns how many textures it found.
int32_t registerSeries(Global* app, const UString& namePattern, const UString& base, const UString& filePattern,
                       const UString& prefix, const UString& page, const UString& fileBase) {
    FileManager* files = theEngine->fileManager;
    ResourceManager* resources = theEngine->resourceManager;
    int32_t n = 1;
    for (;; ++n) {
        const UString file = formatString(filePattern, prefix.c_str(), page.c_str(), fileBase.c_str(), n);
        if (!files->fileExists(file)) break;
        const UString name = formatString(namePattern, base.c_str(), n);
        if (resources->find(name, false)) continue;   // registered by an earlier step
        Texture* texture = new Texture(file, Texture::FLAG_KEEP_SOURCE);
        app->resourceHolder->addChild(texture);
        resources->addResource(name, texture);
    }
    return n - 1;
}

}  // namespace

void Loader::fontRes(Global* app, const UString& textureBase, const UString& prefix, const UString& fileBase,
                     const UString& codePage) {
    const UString page = codePage.empty() ? FontCodePage::languageCodePage : codePage;
    const int32_t found = registerSeries(app, L"%s%d", textureBase, L"%sgfx/font/%s/%s-%d.tga", prefix, page, fileBase);
    registerSeries(app, L"%sExtra%d", textureBase, L"%sgfx/font/%s/extra-%s-%d.tga", prefix, page, fileBase);
    const UString lutFile = formatString(L"%sgfx/font/%s/%s.codepointLUT.bin", prefix.c_str(), page.c_str(), page.c_str());
    const UString lutName = formatString(L"%s.codepointLUT", page.c_str());
    if (theEngine->fileManager->fileExists(lutFile) && !theEngine->resourceManager->find(lutName, false)) {
        MemoryFile* lut = new MemoryFile(lutFile, 0);
        app->resourceHolder->addChild(lut);
        theEngine->resourceManager->addResource(lutName, lut);
    }
    if (found > 0) return;
    if (page != L"1252") {
        fontRes(app, textureBase, prefix, fileBase, L"1252");
        return;
    }
    ErrorManager::error(L"Could not find any 8-bit glyphs for font '%s'", textureBase.c_str());
}

void Loader::loadFonts(Global* app) {
    struct Spec {
        FontQuad** slot;
        const wchar_t* name;
        const wchar_t* textureBase;
        const wchar_t* fileBase;
        int32_t spaceWidth, defaultSpacing, upperLine, lowerLine;
        bool clearWhite, useCache, scaleToDrawable;
    };
    const int32_t mediumSpacing = theEngine->hq2x == 2 ? 1 : 0;
    const Spec specs[] = {
        {&app->fontTiny, L"fontTiny", L"fontTinyTex", L"font-tiny", 3, 1, 0, 0, true, true, true},
        {&app->fontSmall, L"fontSmall", L"fontSmallTex", L"font-small", 3, 1, 2, 4, true, true, true},
        {&app->fontSmallOutline, L"fontSmallOutline", L"fontSmallOutlineTex", L"font-small-outline", 3, -1, 3, 5, false,
         true, true},
        {&app->fontMedium, L"fontMedium", L"fontMediumTex", L"font-medium", 6, mediumSpacing, 3, 5, true, true, false},
        {&app->fontLarge, L"fontLarge", L"fontLargeTex", L"font-large", 16, 1, 5, 11, false, false, false},
    };
    for (const Spec& s : specs) {
        fontRes(app, s.textureBase, L"", s.fileBase, L"");
        FontQuad* font = new FontQuad();
        font->spaceWidth = s.spaceWidth;
        font->defaultSpacing = s.defaultSpacing;
        font->fontUppercaseLineRaw = s.upperLine;
        font->fontLowercaseLineRaw = s.lowerLine;
        font->bCacheClearWhite = s.clearWhite;
        font->bUseCache = s.useCache;
        if (s.slot == &app->fontTiny) {
            font->name = s.textureBase;
            font->addSourceTexture(static_cast<Texture*>(theEngine->resourceManager->find(L"fontTinyTex1", true)), 33);
        } else {
            font->loadTextures(s.textureBase);
        }
        if (s.scaleToDrawable) font->enableScaleToDrawable();
        if (s.slot != &app->fontTiny) font->setupCompositeChars();
        font->finishLoading();
        *s.slot = font;
        app->resourceHolder->addChild(font);
        theEngine->resourceManager->addResource(s.name, font);
    }
}
