// The loader's font step on the generated data archive: the five fonts of every code page, each
// glyph at its code-page position, the icons as solid shapes, the composite characters, the loaded
// tables of the pages without a built-in one, and the fallback and failure when glyphs are missing.
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "FileManager.h"
#include "FontCache.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "Global.h"
#include "Language.h"
#include "Loader.h"
#include "MemoryImageFile.h"
#include "MenuTestSupport.h"
#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "TestSupport.h"
#include "TextIds.h"
#include "TextTables.h"
#include "Texture.h"

namespace fs = std::filesystem;

namespace {

UString archivePath() { return utf8ToWide((fs::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string()); }

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        theEngine->hq2x = 1;
        theEngine->fileManager->useWad(archivePath());
        app.resourceHolder = new QelBase();
    }
    void TearDown() override {
        FontCodePage::languageCodePage = L"1252";
        FontCodePage::languageCompositeChars = L"Yes";
    }
    qeltest::BareEngine engine;
    menutest::TestApplication app;

    // A language's fonts as the loader makes them: in its code page, with its composite letters.
    static void loadFontsOf(const Language& language, int32_t l, menutest::TestApplication& local) {
        FontCodePage::languageCodePage = language.getTextIn(l, TXT_LANGUAGECODEPAGE);
        FontCodePage::languageCompositeChars = language.getTextIn(l, TXT_LANGUAGECOMPOSITECHARS);
        local.resourceHolder = new QelBase();
        // Names are registered once per run: each language's fonts need their names afresh.
        theEngine->resourceManager->resources.clear();
        theEngine->resourceManager->names.clear();
        Loader::loadFonts(&local);
    }
};

}  // namespace

TEST_F(LoaderTest, EveryPageGivesEveryPositionItsGlyph) {
    struct Case { const wchar_t* page; int position; };
    const Case cases[] = {
        {L"1250", 0x41}, {L"1250", 0xB9}, {L"1250", 0x8C}, {L"1250", 0xFF}, {L"1251", 0xC0}, {L"1251", 0xFF},
        {L"1251", 0xA8}, {L"1252", 0x80}, {L"1252", 0x9F}, {L"1252", 0xDF}, {L"1253", 0xC1}, {L"1253", 0xF9},
        {L"1253", 0xAA}, {L"1255", 0xE0}, {L"1255", 0xFA}, {L"1255", 0xCA}, {L"1255", 0xA4},
    };
    for (const wchar_t* page : {L"1250", L"1251", L"1252", L"1253", L"1255"}) {
        FontCodePage::languageCodePage = page;
        FontCodePage::languageCompositeChars = L"No";
        menutest::TestApplication local;
        local.resourceHolder = new QelBase();
        // Names are registered once per run: a page of its own needs its own resource names.
        theEngine->resourceManager->resources.clear();
        theEngine->resourceManager->names.clear();
        Loader::loadFonts(&local);
        FontCodePage::Table table;
        ASSERT_TRUE(FontCodePage::builtInTable(page, table));
        for (FontQuad* font : {local.fontSmall, local.fontSmallOutline, local.fontMedium, local.fontLarge}) {
            ASSERT_NE(font, nullptr);
            EXPECT_EQ(font->nextSymbolToLoad, 256) << wideToUtf8(page) << " " << wideToUtf8(font->name);
            for (const Case& c : cases) {
                if (UString(c.page) != page) continue;
                EXPECT_NE(font->getSymbol(table.entries[static_cast<size_t>(c.position)])->pBaseQuad, nullptr)
                    << wideToUtf8(page) << " position " << c.position << " of " << wideToUtf8(font->name);
            }
            EXPECT_EQ(font->getSymbol(' ')->pBaseQuad, nullptr);
            EXPECT_GT(font->fontHeightRaw, 0);
            // The icons of the buttons (Cancel and Quit, Back, Next), the arrow keys and the value
            // selectors are solid shapes, not a blank column.
            for (int position : {2, 3, 4, 5, 6, 7, 8, 9, 10}) {
                const Quad* icon = font->getSymbol(static_cast<uint32_t>(position))->pBaseQuad;
                ASSERT_NE(icon, nullptr) << wideToUtf8(page) << " icon " << position;
                EXPECT_GE(icon->width * 3.0f, static_cast<float>(font->fontHeightRaw))
                    << wideToUtf8(page) << " icon " << position << " of " << wideToUtf8(font->name);
            }
        }
        EXPECT_EQ(local.fontTiny->nextSymbolToLoad, 256);
        EXPECT_EQ(local.fontTiny->getSymbol('!')->pBaseQuad != nullptr, true);
        EXPECT_EQ(local.fontTiny->getSymbol(0x20)->pBaseQuad, nullptr);
    }
}

// Every character that a written language's texts use, key names included, has ink in the four
// text fonts of its code page: composed from a base and an accent where the language composes,
// drawn on its own otherwise. Only the two spaces advance blank. Rows still pending show English
// and are left out, so every code page is checked from its first written row on.
TEST_F(LoaderTest, EveryCharacterOfAWrittenLanguageHasAGlyph) {
    Language language;
    for (int32_t l = 1; l < NUMLANGUAGES; ++l) {
        const std::string iso = wideToUtf8(language.getTextIn(l, TXT_LANGUAGEISOCODE));
        menutest::TestApplication local;
        loadFontsOf(language, l, local);
        std::set<uint32_t> used;
        for (int32_t id = 0; id < NUMSTRINGS; ++id) {
            if (TextTables::pending[l][id]) continue;
            const UString text = language.getTextIn(l, id);
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == 0x1E) i += 8;   // a colour mark draws nothing
                else if (text[i] != L' ' && text[i] != 0xA0) used.insert(static_cast<uint32_t>(text[i]));
            }
        }
        if (TextTables::pendingCounts[l] == 0) {
            EXPECT_GT(used.size(), 80u) << iso;
        }
        const bool composes = UString(FontCodePage::languageCompositeChars) == L"Yes";
        for (FontQuad* font : {local.fontSmall, local.fontSmallOutline, local.fontMedium, local.fontLarge}) {
            for (uint32_t c : used) {
                const FontSymbol* symbol = font->getSymbol(c);
                EXPECT_NE(symbol->pBaseQuad, nullptr) << iso << " U+" << std::hex << c << " in " << wideToUtf8(font->name);
                if (!composes) {
                    EXPECT_EQ(symbol->pAccentQuad, nullptr) << iso << " U+" << std::hex << c;
                }
            }
        }
    }
}

// Every control character that a text of any language carries (the key names' arrows, the buttons'
// icons, the lobby texts' icons) draws an icon with ink of its own in each font that shows language
// texts, not a blank: a blank would leave the label without its icon and off its centre. Colour
// marks are skipped with their eight characters; they are never drawn.
TEST_F(LoaderTest, EveryControlCharacterOfEveryTextDrawsItsIcon) {
    // Pixels of the glyph with ink (alpha above one half), from the glyph texture's own image.
    auto inkOf = [](const Quad* glyph) {
        MemoryImageFile* image = glyph->pTexture->getSavedSourceData();
        int32_t ink = 0;
        for (int32_t y = glyph->frameRect.top; y < glyph->frameRect.bottom; ++y)
            for (int32_t x = glyph->frameRect.left; x < glyph->frameRect.right; ++x)
                ink += (image->pImageData[static_cast<size_t>(y) * image->width + x] >> 24) > 128;
        return ink;
    };
    Language language;
    std::set<uint32_t> everywhere;
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) {
        const std::string iso = wideToUtf8(language.getTextIn(l, TXT_LANGUAGEISOCODE));
        menutest::TestApplication local;
        loadFontsOf(language, l, local);
        // Each control character with the first text that carries it, for the failure's reader.
        std::map<uint32_t, int32_t> carried;
        for (int32_t id = 0; id < NUMSTRINGS; ++id) {
            const UString text = language.getTextIn(l, id);
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == 0x1E) i += 8;
                else if (text[i] >= 0 && text[i] < 0x20) carried.emplace(static_cast<uint32_t>(text[i]), id);
            }
        }
        for (FontQuad* font : {local.fontSmall, local.fontSmallOutline, local.fontMedium, local.fontLarge}) {
            for (const auto& [c, id] : carried) {
                char code[8];
                std::snprintf(code, sizeof code, "U+%04X", c);
                const std::string where = iso + " " + code + " (text " + std::to_string(id) + ") in " + wideToUtf8(font->name);
                const Quad* glyph = font->getSymbol(c)->pBaseQuad;
                ASSERT_NE(glyph, nullptr) << where;
                EXPECT_GE(glyph->width * 3.0f, static_cast<float>(font->fontHeightRaw)) << where << ": too narrow";
                EXPECT_GE(inkOf(glyph) * 12, font->fontHeightRaw * font->fontHeightRaw / 4) << where << ": hardly any ink";
            }
        }
        for (const auto& entry : carried) everywhere.insert(entry.first);
    }
    // The arrows, Cancel and Quit, Back, Next, the two lobby icons, Help and Unlock.
    EXPECT_EQ(everywhere, (std::set<uint32_t>{2, 3, 4, 5, 6, 9, 10, 11, 13, 14, 16}));
}

TEST_F(LoaderTest, FontsHaveTheirMetricsAndComposites) {
    Loader::loadFonts(&app);
    struct Case { FontQuad* font; const wchar_t* name; int32_t space; int32_t spacing; int32_t upper; int32_t lower; bool cache; bool white; };
    const Case cases[] = {
        {app.fontTiny, L"fontTiny", 3, 1, 0, 0, true, true},
        {app.fontSmall, L"fontSmall", 3, 1, 2, 4, true, true},
        {app.fontSmallOutline, L"fontSmallOutline", 3, -1, 3, 5, true, false},
        {app.fontMedium, L"fontMedium", 6, 0, 3, 5, true, true},
        {app.fontLarge, L"fontLarge", 16, 1, 5, 11, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.font, nullptr) << wideToUtf8(c.name);
        EXPECT_EQ(theEngine->resourceManager->find(c.name, false), c.font);
        EXPECT_EQ(c.font->spaceWidth, c.space);
        EXPECT_EQ(c.font->defaultSpacing, c.spacing);
        EXPECT_EQ(c.font->fontUppercaseLineRaw, c.upper);
        EXPECT_EQ(c.font->fontLowercaseLineRaw, c.lower);
        EXPECT_EQ(c.font->bUseCache, c.cache);
        EXPECT_EQ(c.font->bCacheClearWhite, c.white);
        EXPECT_FALSE(c.font->bScaleToDrawable);
        ASSERT_NE(c.font->pFontCache, nullptr);
        EXPECT_EQ(c.font->fontBaselineRaw, static_cast<int32_t>(c.font->getSymbol('A')->pBaseQuad->height));
    }
    // Every glyph texture fits one OpenGL texture, so every glyph is a plain quad of it.
    int32_t glyphTextures = 0;
    for (const auto& [name, resource] : theEngine->resourceManager->resources) {
        const Texture* t = dynamic_cast<const Texture*>(resource);
        if (!t) continue;
        ++glyphTextures;
        EXPECT_TRUE(t->getTiles().empty()) << wideToUtf8(name);
        EXPECT_LE(t->width, 256) << wideToUtf8(name);
        EXPECT_LE(t->height, 256) << wideToUtf8(name);
        for (Skin* skin : t->skins) EXPECT_NE(dynamic_cast<Quad*>(skin), nullptr) << wideToUtf8(name);
    }
    EXPECT_GE(glyphTextures, 5);
    // 1252 builds its accented letters from a base and an accent glyph.
    const FontSymbol* e = app.fontSmall->getSymbol(0xE9);
    EXPECT_EQ(e->pBaseQuad, app.fontSmall->getSymbol('e')->pBaseQuad);
    ASSERT_NE(e->pAccentQuad, nullptr);
    EXPECT_LT(e->pAccentQuad->height, app.fontSmall->getSymbol('e')->pBaseQuad->height) << "accents are cut to their ink";
    EXPECT_EQ(app.fontSmall->getSymbol(0xED)->pBaseQuad, app.fontSmall->getSymbol(0x7F)->pBaseQuad);
    EXPECT_EQ(app.fontTiny->getSymbol(0xE9)->pAccentQuad, nullptr) << "the tiny font has no composites";
    EXPECT_EQ(app.fontLarge->getSymbol(0xE7)->accentY, 0) << "the cedilla hangs from the line";
}

TEST_F(LoaderTest, LoadedTablesBringTheExtraGlyphs) {
    struct Case { const wchar_t* page; uint32_t codePoint; };
    for (const Case& c : {Case{L"Korean", 0xAC00}, Case{L"Korean", 0xC544}, Case{L"Japanese", 0x3042}}) {
        FontCodePage::languageCodePage = c.page;
        menutest::TestApplication local;
        local.resourceHolder = new QelBase();
        theEngine->resourceManager->resources.clear();
        theEngine->resourceManager->names.clear();
        Loader::loadFonts(&local);
        EXPECT_NE(local.fontSmall->getSymbol(c.codePoint)->pBaseQuad, nullptr) << wideToUtf8(c.page);
        EXPECT_NE(local.fontLarge->getSymbol(c.codePoint)->pBaseQuad, nullptr) << wideToUtf8(c.page);
        EXPECT_EQ(local.fontSmall->nextSymbolToLoad, 264);
        // The tiny font has no glyphs of its own for these pages: it falls back to 1252.
        EXPECT_NE(local.fontTiny->getSymbol(L'A')->pBaseQuad, nullptr);
    }
}

TEST_F(LoaderTest, FontsWithoutAnyGlyphsAreFatal) {
    EXPECT_QEL_FATAL(Loader::fontRes(&app, L"fontNone", L"", L"font-none", L""),
                     "Could not find any 8-bit glyphs for font 'fontNone'");
    Loader::fontRes(&app, L"fontX", L"", L"font-small", L"1251");
    EXPECT_NE(theEngine->resourceManager->find(L"fontX1", false), nullptr);
    EXPECT_EQ(theEngine->resourceManager->find(L"fontXExtra1", false), nullptr);
}

TEST(LoaderArtScale, FontsMeasureTheSameWithEitherArt) {
    // The double-resolution glyph pages hold every glyph at twice the pixels: each font's line and
    // every text measure the same in world units with either art, so no screen's text moves.
    const UString texts[] = {L"Start game", L"Hello, ann!", L"SCORE 0123456789", L"\u00c9t\u00e9 \u00e0 Z\u00fcrich, wow?"};
    std::vector<std::string> measures[2];
    for (int32_t scale : {1, 2}) {
        qeltest::BareEngine engine;
        theEngine->hq2x = scale;
        theEngine->fileManager->useWad(archivePath());
        menutest::TestApplication app;
        app.resourceHolder = new QelBase();
        Loader::loadFonts(&app);
        for (FontQuad* font : {app.fontTiny, app.fontSmall, app.fontSmallOutline, app.fontMedium, app.fontLarge}) {
            ASSERT_NE(font, nullptr);
            const std::string name = wideToUtf8(font->name);
            measures[scale - 1].push_back(name + " line " + std::to_string(font->fontHeightRaw) + " baseline " +
                                          std::to_string(font->fontBaselineRaw));
            for (const UString& text : texts) {
                float width = 0.0f, height = 0.0f;
                font->measureText(text, false, nullptr, width, height);
                char line[160];
                std::snprintf(line, sizeof line, "%s '%s': %.1f x %.1f", name.c_str(), wideToUtf8(text).c_str(), width, height);
                measures[scale - 1].push_back(line);
            }
        }
    }
    ASSERT_EQ(measures[0].size(), measures[1].size());
    for (size_t i = 0; i < measures[0].size(); ++i) EXPECT_EQ(measures[1][i], measures[0][i]) << "at hq2x=2";
}
