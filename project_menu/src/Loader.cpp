// Loader: the step driver, the manifest of what the menus need, and the registering operations.
#include "Loader.h"

#include "ContextLanguageSelect.h"
#include "ContextManager.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "Language.h"
#include "Global.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "ProgressBar.h"
#include "ResourceManifest.h"
#include "Qel.h"
#include "QelAudio.h"
#include "QelGraphics.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "SoundStream.h"
#include "Texture.h"
#include "TextIds.h"
#include "TimeKeeper.h"

namespace {

// The five fonts: names, glyph pages and metrics.
struct FontSettings {
    // Pointer to the Global member that loadFont fills, so one table row chooses both the font's
    // settings and where the finished font is stored.
    FontQuad* Global::*slot;
    const wchar_t* name;
    const wchar_t* textureBase;
    const wchar_t* fileBase;
    int32_t spaceWidth, defaultSpacing, upperLine, lowerLine;
    bool clearWhite, useCache, scaleToDrawable;
};
// Indexed by the n of loadFontPages and loadFont; the row order is the creation order of
// loadFonts.
const FontSettings kFonts[Loader::kFontCount] = {
    {&Global::fontTiny, L"fontTiny", L"fontTinyTex", L"font-tiny", 3, 1, 0, 0, true, true, true},
    {&Global::fontSmall, L"fontSmall", L"fontSmallTex", L"font-small", 3, 1, 2, 4, true, true, true},
    {&Global::fontSmallOutline, L"fontSmallOutline", L"fontSmallOutlineTex", L"font-small-outline", 3, -1, 3, 5, false,
     true, true},
    // The medium font keeps its spacing with the double-resolution art too: those glyphs are exact
    // doubles of these, so the same spacing keeps every text's width.
    {&Global::fontMedium, L"fontMedium", L"fontMediumTex", L"font-medium", 6, 0, 3, 5, true, true, false},
    {&Global::fontLarge, L"fontLarge", L"fontLargeTex", L"font-large", 16, 1, 5, 11, false, false, false},
};

// Registers one numbered series; returns how many textures it found.
int32_t registerSeries(Global* app, const UString& namePattern, const UString& base, const UString& filePattern,
                       const UString& prefix, const UString& page, const UString& fileBase) {
    // Counts consecutive numbered files from 1 and stops at the first missing one, so a gap ends
    // the series. For example, with files -1, -2 and -3 present and -4 absent, the loop breaks at
    // n = 4 and returns 3.
    FileManager* files = theEngine->fileManager;
    ResourceManager* resources = theEngine->resourceManager;
    int32_t n = 1;
    for (;; ++n) {
        const UString file = formatString(filePattern, prefix.c_str(), page.c_str(), fileBase.c_str(), n);
        if (!files->fileExists(file)) break;
        const UString name = formatString(namePattern, base.c_str(), n);
        // A texture already registered is skipped but still counted, so a second call for the same
        // page reports the same number of files and does not register anything twice.
        if (resources->find(name, false)) continue;   // registered by an earlier step
        Texture* texture = new Texture(file, Texture::FLAG_KEEP_SOURCE);
        app->resourceHolder->addChild(texture);
        resources->addResource(name, texture);
    }
    return n - 1;
}

}  // namespace

Loader::Loader() {
    QEL_LOG(L"Loading resources...");
    bDeleteOnClose = 1;
    bCloseOnEscape = 0;
    bShowPointer = 0;
    bHideFrameRate = 1;
    clearColor = 0xff000000u;
    // The bar's texture must already be registered before the loader is built, because the lookup
    // uses the required form of find.
    progressBar = new ProgressBar(static_cast<Texture*>(theEngine->resourceManager->find(L"gui-game-progressBar", true)),
                                  0, 1, false);
    if (theEngine->bEnableDelayedLoad) progressBar->bHidden = true;
    addTail(progressBar);
    // Counting only reads the manifest size and runs no step, so it is safe in the constructor.
    stepCount = loadStuff(true);
}

Loader::~Loader() = default;

void Loader::tickContents(double total, double dt) {
    Context::tickContents(total, dt);
    // The time budget is measured from after the children's tick and lasts a quarter of a second
    // of real time.
    const double deadline = theEngine->timeKeeper->getTime() + 0.25;
    for (;;) {
        // The deadline is checked before each step, so a frame always runs at least one step, and
        // one slow step can overrun the budget.
        if (!(theEngine->timeKeeper->getTime() < deadline)) return;
        const int32_t n = loadStuff(false);
        // loadStuff returns the number of steps done. With a stepCount of 10, runStep(4) returns 5
        // and the bar shows 0.5; the hand-over shows 10/10.
        progressBar->setFraction(static_cast<float>(n) / static_cast<float>(stepCount));
        if (bDone) return;   // loaded: nothing is left to run
        // bYield starts at 1, so the first frame only does step 0. After that, the Settings step
        // sets bYield, which ends the frame right after the settings are applied.
        if (bYield) {
            bYield = 0;
            return;
        }
        // While another screen is on top, this sets bYield, and on the next tick the flag is
        // cleared after that tick's first step. So while the loader is covered and still ticked,
        // each frame runs at most one step.
        if (!theApplication || !theApplication->contextManager || theApplication->contextManager->getTop() != this) {
            bYield = 1;
            return;
        }
    }
}

int32_t Loader::loadStuff(bool countOnly) {
    // The manifest's last entry is never run through runStep. For example, with kStepCount = 10,
    // steps 1 to 8 run their manifest entries, step 9 is the hand-over and the count is 10.
    const int32_t last = ResourceManifest::kStepCount - 1;   // the hand-over
    if (countOnly) return last + 1;
    // Step 0 does no work and only advances the counter, which gives the first frame nothing to
    // load.
    if (step <= 0) {
        step = 1;
        return 1;
    }
    if (step < last) {
        const int32_t k = step;
        step = k + 1;
        // The counter is advanced before the step runs, so a step that pushes a screen or fails
        // partway still counts as done.
        runStep(k);
        return k + 1;
    }
    // Once the hand-over has run, step is past last, so any later call only returns the full count
    // and initPostLoader is not called a second time.
    if (step == last) {
        step = last + 1;
        if (theApplication) theApplication->initPostLoader();
        bDone = 1;
    }
    return last + 1;
}

void Loader::runStep(int32_t k) {
    // Indexes outside the manifest do nothing.
    if (k < 0 || k >= ResourceManifest::kStepCount) return;
    registerStep(ResourceManifest::steps()[static_cast<size_t>(k)]);
    // Extras tied to step k are registered after the step's own resource, in manifest order, so an
    // extra can rely on that resource being present.
    for (const ManifestExtra& extra : ResourceManifest::extras())
        if (extra.step == k) registerStep(extra.resource);
}

void Loader::registerStep(const ManifestStep& s) {
    using Kind = ManifestStep::Kind;
    switch (s.kind) {
        case Kind::Nothing:
        case Kind::Finish:
            break;
        case Kind::Music:
            addRes(s.name, new SoundStream(s.file, s.flags));
            break;
        case Kind::Settings:
            if (theApplication) {
                theApplication->takePresentationSettings();
                theApplication->applySettings();
            }
            // Ending the frame here gives the newly applied settings one frame to take effect
            // before the next step.
            bYield = 1;
            break;
        case Kind::PlayMenuMusic:
            if (theEngine->audio)
                theEngine->audio->playMusic(static_cast<SoundStream*>(theEngine->resourceManager->find(L"musicMenu", true)));
            break;
        case Kind::LanguageTexture:
            // The flag sheet lives in the language archive.
            theEngine->fileManager->useWad(Global::getDataFilePath() + L".language.v2");
            textureRes(s.name, new Texture(s.file, s.flags));
            theEngine->fileManager->useWad(Global::getDataFilePath());
            applyOrigins(s.name);
            break;
        case Kind::Texture:
            textureRes(s.name, new Texture(s.file, s.flags));
            applyOrigins(s.name);
            break;
        case Kind::Sound: {
            Sound* sound = new Sound(s.file, s.flags, s.count);
            addRes(s.name, sound);
            // The interval is set after registration, on the object now owned by the holder.
            sound->minRepeatInterval = s.minInterval;
            break;
        }
        case Kind::SoundGroup:
            soundGroupRes(s.name, s.file, s.minInterval);
            break;
        case Kind::Language:
            chooseLanguage();
            break;
        case Kind::SetLanguage:
            theEngine->language->setLanguage(theEngine->defaultLanguage);
            break;
        case Kind::FontPages:
            // For FontPages and Font steps, the step's count field is the row of kFonts. Both do
            // nothing while there is no application.
            if (theApplication) loadFontPages(theApplication, s.count);
            break;
        case Kind::Font:
            if (theApplication) loadFont(theApplication, s.count);
            break;
    }
}

void Loader::applyOrigins(const UString& textureName) {
    for (const ManifestOrigin& o : ResourceManifest::origins()) {
        // Every manifest origin naming this texture is applied in manifest order, so a later entry
        // for the same skin overrides an earlier one.
        if (textureName != o.texture) continue;
        Texture* texture = static_cast<Texture*>(theEngine->resourceManager->find(textureName, true));
        for (size_t i = 0; i < texture->skins.size(); ++i)
            if (o.skin < 0 || static_cast<size_t>(o.skin) == i) texture->skins[i]->setOrigin(o.anchor);
    }
}

void Loader::chooseLanguage() {
    // In single-language mode the archive and flag checks below are skipped.
    if (theEngine->singleLanguage >= 0) {
        theEngine->defaultLanguage = theEngine->singleLanguage;
        qelLog("loadStuff", L"Single language mode (%d).", theEngine->singleLanguage);
        return;
    }
    qelLog("loadStuff", L"Multilanguage mode (%d).", theEngine->defaultLanguage);
    Language* language = theEngine->language;
    // Only language indexes 0 to 10 are checked, and languages that are not available are skipped.
    for (int32_t i = 0; i < 11; ++i) {
        if (!language->isLanguageAvailable(i)) continue;
        // Every selectable language needs its glyph archive and its flag.
        const UString codePage = language->getTextIn(i, TXT_LANGUAGECODEPAGE);
        const UString isoCode = language->getTextIn(i, TXT_LANGUAGEISOCODE);
        // The checked archive is "<data>.<code page>", with ".hq2x" appended when hq2x is 2.
        theEngine->fileManager->verifyFileDisk(Global::getDataFilePath() + L"." + codePage +
                                               (theEngine->hq2x == 2 ? L".hq2x" : L""));
        // "languageFlags" must already be registered, which means its LanguageTexture step has to
        // come before the Language step.
        const Texture* flags = static_cast<Texture*>(theEngine->resourceManager->find(L"languageFlags", true));
        if (!(flags->skins.size() > static_cast<size_t>(ContextLanguageSelect::isoCode2skinIndex(isoCode))))
            ErrorManager::assertFailed(
                L"FIND_RESOURCE(Texture,TT(\"languageFlags\"))->skins.size()>ContextLanguageSelect::isoCode2skinIndex(isoCode)",
                "loadStuff", __FILE__, __LINE__);
    }
    // A default of -2 asks for the system's language. Any other negative value opens the flag
    // screen, and a value of 0 or more is kept as chosen before.
    if (theEngine->defaultLanguage == -2) {
        theEngine->defaultLanguage = language->autodetectLanguage();
    } else if (theEngine->defaultLanguage < 0 && theApplication && theApplication->contextManager) {
        // Loading waits under the flags until the player has chosen.
        theApplication->contextManager->push(new ContextLanguageSelect());
    }
}

void Loader::addRes(const UString& name, QelBase* resource) {
    // The holder takes ownership first and the name is registered second; the same object is
    // reachable both ways.
    theApplication->resourceHolder->addChild(resource);
    theEngine->resourceManager->addResource(name, resource);
}

void Loader::textureRes(const UString& name, Texture* texture) {
    addRes(name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        theEngine->resourceManager->addResource(formatString(L"%s:%d", name.c_str(), static_cast<int32_t>(i)),
                                                texture->skins[i]);
}

void Loader::soundGroupRes(const UString& groupName, const UString& baseName, double minInterval) {
    SoundGroup* group = new SoundGroup();
    group->interval = minInterval;
    addRes(groupName, group);
    int32_t i = 0;
    // Collects sounds from 1 upward until a name is missing. For example, with "hit1" and "hit2"
    // registered and "hit3" absent, the group holds 2 sounds, and each sound's own repeat interval
    // is overwritten with the group's.
    while (Sound* sound = static_cast<Sound*>(
               theEngine->resourceManager->find(formatString(L"%s%d", baseName.c_str(), i + 1), false))) {
        group->add(sound);
        sound->minRepeatInterval = minInterval;
        ++i;
    }
    QEL_ASSERT(i>0);
    QEL_LOG(L"Creating sound group '%s' (%d sounds).", groupName.c_str(), i);
}

void Loader::fontRes(Global* app, const UString& textureBase, const UString& prefix, const UString& fileBase,
                     const UString& codePage) {
    // An empty code page means the current language's code page.
    const UString page = codePage.empty() ? FontCodePage::languageCodePage : codePage;
    // Each code page's glyphs lie in an archive of their own beside the main one.
    theEngine->fileManager->useWad(Global::getDataFilePath() + L"." + page);
    // Only the main series decides whether glyphs were found; extras and the lookup table are
    // optional.
    const int32_t found = registerSeries(app, L"%s%d", textureBase, L"%sgfx/font/%s/%s-%d.tga", prefix, page, fileBase);
    registerSeries(app, L"%sExtra%d", textureBase, L"%sgfx/font/%s/extra-%s-%d.tga", prefix, page, fileBase);
    const UString lutFile = formatString(L"%sgfx/font/%s/%s.codepointLUT.bin", prefix.c_str(), page.c_str(), page.c_str());
    const UString lutName = formatString(L"%s.codepointLUT", page.c_str());
    // The lookup table is shared by every font of the page, so only the first font to use the page
    // loads it.
    if (theEngine->fileManager->fileExists(lutFile) && !theEngine->resourceManager->find(lutName, false)) {
        MemoryFile* lut = new MemoryFile(lutFile, 0);
        app->resourceHolder->addChild(lut);
        theEngine->resourceManager->addResource(lutName, lut);
    }
    // The main archive is restored before any fallback or error, so the recursive call starts from
    // the same archive state.
    theEngine->fileManager->useWad(Global::getDataFilePath());
    if (found > 0) return;
    // The fallback recurses at most once, because the call with page 1252 either finds glyphs or
    // reports the error.
    if (page != L"1252") {
        fontRes(app, textureBase, prefix, fileBase, L"1252");
        return;
    }
    // The glyphs are missing from the code page's archive: the report names it too.
    ErrorManager::error(L"Could not find any 8-bit glyphs for font '%s'\n Damaged archive: %s", textureBase.c_str(),
                        (Global::getDataFilePath() + L"." + page + (theEngine->hq2x == 2 ? L".hq2x" : L"")).c_str());
}

void Loader::loadFontPages(Global* app, int32_t n) {
    const FontSettings& s = kFonts[n];
    // Always uses the current language's code page with an empty prefix.
    fontRes(app, s.textureBase, L"", s.fileBase, L"");
}

void Loader::loadFont(Global* app, int32_t n) {
    const FontSettings& s = kFonts[n];
    FontQuad* font = new FontQuad();
    font->spaceWidth = s.spaceWidth;
    font->defaultSpacing = s.defaultSpacing;
    font->fontUppercaseLineRaw = s.upperLine;
    font->fontLowercaseLineRaw = s.lowerLine;
    font->bCacheClearWhite = s.clearWhite;
    font->bUseCache = s.useCache;
    // The tiny font takes its glyphs from the single page "fontTinyTex1" and skips composite
    // characters. The other fonts load every page registered under their texture base.
    if (s.slot == &Global::fontTiny) {
        font->name = s.textureBase;
        font->addSourceTexture(static_cast<Texture*>(theEngine->resourceManager->find(L"fontTinyTex1", true)), 33);
    } else {
        font->loadTextures(s.textureBase);
    }
    if (s.scaleToDrawable) font->enableScaleToDrawable();
    if (s.slot != &Global::fontTiny) font->setupCompositeChars();
    // finishLoading runs after all settings and textures are in place; only after that does the
    // font become reachable through the Global slot and by name.
    font->finishLoading();
    app->*s.slot = font;
    app->resourceHolder->addChild(font);
    theEngine->resourceManager->addResource(s.name, font);
}

void Loader::loadFonts(Global* app) {
    // Each font's pages are registered just before the font is built, because loadFont looks the
    // pages up by name.
    for (int32_t n = 0; n < kFontCount; ++n) {
        loadFontPages(app, n);
        loadFont(app, n);
    }
}
