// Key names in every language: the 456 input codes get the language's key texts at the codes of
// their scan codes, the joystick forms "(j) %s", the mouse texts, and the default form "%s-%d" for
// exactly the codes without a name; every key text lies in its language's code page.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FontCodePage.h"
#include "KeyCodes.h"
#include "Language.h"
#include "Qel.h"
#include "QelInput.h"
#include "TestSupport.h"

namespace {

// Length of every name array built here. The checks index codes up to 455, the last of the mouse
// texts at 448 to 455, so this count must stay above 455.
constexpr int32_t kCodes = KeyCodes::KEY_COUNT;

// Switches the shared Language object to language l before filling, because fillKeyNames takes no
// language of its own. The vector is sized first so fillKeyNames has kCodes entries to write
// through the raw pointer. Each call returns a new array, which lets a test compare two fills.
std::vector<UString> namesOf(Language& language, int32_t l) {
    language.setLanguage(l);
    std::vector<UString> names(kCodes);
    language.fillKeyNames(names.data());
    return names;
}

// Each test starts with an empty language mask on the engine. Each ends with the font code page
// globals set back to 1252 and Yes, whatever setLanguage left in them, so one test's language does
// not reach the next.
class KeyNames : public ::testing::Test {
protected:
    void SetUp() override { theEngine->languageMask.clear(); }
    void TearDown() override {
        FontCodePage::languageCodePage = L"1252";
        FontCodePage::languageCompositeChars = L"Yes";
    }
    // Declared before language, so the engine is built before the Language object and destroyed
    // after it.
    qeltest::BareEngine engine;
    Language language;
};

// The keyboard identifiers by index and the scan codes they name: runs of (first index, last
// index, code of the first).
struct CodeRun {
    int32_t first, last, code;
};
// Identifier i of a run names code + (i - first). So {97, 99, 86} puts identifiers 97, 98 and 99
// at codes 86, 87 and 88, and {14, 96, 1} covers codes 1 to 83. Every code from 1 to 255 lies
// either in one run here or in defaultCodes.
const CodeRun kKeyboardRuns[] = {
    {14, 96, 1},     {97, 99, 86},    {100, 102, 100}, {103, 103, 112}, {104, 104, 115}, {105, 105, 121},
    {106, 106, 123}, {107, 108, 125}, {109, 109, 141}, {110, 117, 144}, {118, 118, 153}, {119, 120, 156},
    {121, 123, 160}, {124, 124, 164}, {125, 125, 174}, {126, 126, 176}, {127, 128, 178}, {129, 129, 181},
    {130, 131, 183}, {132, 132, 197}, {133, 135, 199}, {136, 136, 203}, {137, 137, 205}, {138, 142, 207},
    {143, 147, 219}, {148, 148, 227}, {149, 157, 229},
};

// The codes that keep the default name: scan codes without a name and joystick offsets 4 to 15.
std::set<int32_t> defaultCodes() {
    // Inclusive ranges that reuse CodeRun with its code field left at 0. The last four are offsets
    // 4 to 15 of the joystick blocks at 256, 304, 352 and 400. The rest are the keyboard codes
    // that kKeyboardRuns skips.
    const CodeRun ranges[] = {{84, 85, 0},   {89, 99, 0},   {103, 111, 0}, {113, 114, 0}, {116, 120, 0},
                          {122, 122, 0}, {124, 124, 0}, {127, 140, 0}, {142, 143, 0}, {152, 152, 0},
                          {154, 155, 0}, {158, 159, 0}, {163, 163, 0}, {165, 173, 0}, {175, 175, 0},
                          {177, 177, 0}, {180, 180, 0}, {182, 182, 0}, {185, 196, 0}, {198, 198, 0},
                          {202, 202, 0}, {204, 204, 0}, {206, 206, 0}, {212, 218, 0}, {224, 226, 0},
                          {228, 228, 0}, {238, 255, 0}, {260, 271, 0}, {308, 319, 0}, {356, 367, 0},
                          {404, 415, 0}};
    std::set<int32_t> codes;
    for (const CodeRun& r : ranges)
        for (int32_t c = r.first; c <= r.last; ++c) codes.insert(c);
    return codes;
}

TEST_F(KeyNames, EveryLanguageNamesEveryCodeInItsPlace) {
    const std::set<int32_t> defaults = defaultCodes();
    // 159 is the sum of the range lengths. Because the set drops duplicates, an edited range that
    // overlaps another changes the size and fails here.
    ASSERT_EQ(defaults.size(), 159u);
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) {
        SCOPED_TRACE("language " + std::to_string(l));
        const std::vector<UString> names = namesOf(language, l);
        // The language's own unknown-key word. A default name is that word, a hyphen and the code:
        // code 84 gives UNKNOWN-84 in language 0, and just -84 where the word is empty.
        const UString unknown = language.getTextIn(l, TXT_DIK_UNKNOWN);
        EXPECT_EQ(names[0], L"");
        for (int32_t c = 1; c < kCodes; ++c) {
            const UString fallback = unknown + L"-" + std::to_wstring(c);
            // Checked both ways: a code in defaults must carry the fallback, and a code outside it
            // must not, so a real name that happens to equal the fallback fails too.
            EXPECT_EQ(names[c] == fallback, defaults.count(c) == 1) << "code " << c;
        }
        for (const CodeRun& r : kKeyboardRuns)
            for (int32_t i = r.first; i <= r.last; ++i)
                EXPECT_EQ(names[r.code + i - r.first], language.getTextIn(l, i)) << "identifier " << i;
        for (int32_t j = 0; j < 4; ++j) {
            // Joystick j owns 48 codes from 256 + 48j. Offsets 0 to 3 are the directions, 4 to 15
            // keep the default name, and 16 to 47 are buttons 0 to 31. The shown number is j + 1,
            // so code 303 = 256 + 16 + 31 reads "(1) " plus the JOYBUTTON31 text.
            const int32_t base = 256 + 48 * j;
            const UString prefix = L"(" + std::to_wstring(j + 1) + L") ";
            // Relies on the direction identifiers following TXT_DIK_JOYUP consecutively, and the
            // 32 button identifiers following TXT_DIK_JOYBUTTON0.
            for (int32_t d = 0; d < 4; ++d) EXPECT_EQ(names[base + d], prefix + language.getTextIn(l, TXT_DIK_JOYUP + d));
            for (int32_t b = 0; b < 32; ++b)
                EXPECT_EQ(names[base + 16 + b], prefix + language.getTextIn(l, TXT_DIK_JOYBUTTON0 + b));
        }
        // Codes 448 to 455 take the eight identifiers from TXT_DIK_MOUSEUP on, with no prefix.
        for (int32_t m = 0; m < 8; ++m) EXPECT_EQ(names[448 + m], language.getTextIn(l, TXT_DIK_MOUSEUP + m));
        // Renaming again gives the same names.
        EXPECT_EQ(namesOf(language, l), names);
    }
}

TEST_F(KeyNames, TellingNamesPerLanguage) {
    struct Case {
        int32_t language;
        int32_t code;
        const wchar_t* name;
    };
    const Case cases[] = {
        {0, 0, L""}, {0, 1, L"Esc"}, {0, 14, L"Backspace"}, {0, 57, L"Space"}, {0, 200, L"\x05"},
        {0, 203, L"\x03"}, {0, 205, L"\x04"}, {0, 208, L"\x06"}, {0, 84, L"UNKNOWN-84"}, {0, 125, L"F14"},
        {0, 126, L"F15"}, {0, 112, L"KANA"}, {0, 144, L"PREVTRACK"}, {0, 157, L"Right Ctrl"},
        {0, 256, L"(1) JOYUP"}, {0, 304, L"(2) JOYUP"}, {0, 272, L"(1) JOYBUTTON0"}, {0, 447, L"(4) JOYBUTTON31"},
        {0, 448, L"MOUSEUP"}, {0, 452, L"MOUSE BUTTON 0"}, {0, 455, L"MOUSE BUTTON 3"}, {0, 260, L"UNKNOWN-260"},
        {1, 14, L"BACKSPACE"}, {1, 84, L"INCONNUE-84"}, {1, 16, L"A"}, {1, 30, L"Q"}, {1, 39, L"M"},
        {1, 50, L",\u00a0?"}, {1, 2, L"1"}, {1, 59, L"F1"}, {1, 200, L"\x05"}, {1, 71, L"7PAVNUM"},
        {1, 256, L"(1) MANETTEHAUT"}, {1, 303, L"(1) MANETTEBTN31"}, {1, 452, L"SOURISBTN0"},
        {2, 0, L""}, {2, 44, L"Y"}, {2, 21, L"Z"}, {2, 84, L"UNBEKANNT-84"}, {2, 27, L"PLUS"}, {2, 78, L"PLUS"},
        {2, 149, L"STOP"}, {2, 164, L"STOP"}, {2, 29, L"STRG-L"}, {2, 71, L"NUM7"}, {2, 272, L"(1) JOY-KNOPF0"},
        {3, 0, L""}, {3, 39, L"\u00f2"}, {3, 41, L"BACKSLASH"}, {3, 44, L"Z"}, {3, 84, L"SCONOSCIUTO-84"},
        {3, 149, L"STOP"}, {3, 164, L"STOP"}, {3, 272, L"(1) JOYBUTTON0"}, {3, 452, L"MOUSE PULS.0"},
        {3, 27, L"PI\u00d9"}, {3, 71, L"TASTNUM 7"}, {3, 184, L"ALT GR"},
        {4, 84, L"DESCONOCIDO-84"}, {4, 39, L"\u00d1"}, {4, 272, L"(1) BOT\u00d3N JOY 0"},
        {4, 416, L"(4) BOT\u00d3N JOY 0"}, {4, 237, L"SELECCI\u00d3N DE MEDIOS"}, {4, 86, L"<>"},
        {5, 16, L"\u0439"}, {5, 53, L"."}, {5, 1, L"Esc"}, {5, 84, L"\u041d\u0435 \u043e\u043f\u043e\u0437\u043d\u0430\u043d-84"},
        {5, 256, L"(1) \u0414\u0436\u043e\u0439\u0441\u0442\u0438\u043a \x05"}, {5, 157, L"Right Control"},
        {5, 86, L"\\"}, {5, 452, L"MOUSEBUTTON0"},
        {6, 84, L"-84"}, {6, 16, L"/"}, {6, 26, L"["}, {6, 27, L"["}, {6, 86, L"\\"}, {6, 200, L"\x05"},
        {6, 282, L"(1) 10 \u05e7\u05d9\u05d8\u05e1\u05d9\u05d5'\u05d2 \u05e8\u05d5\u05ea\u05e4\u05db"},
        {7, 16, L";"}, {7, 17, L"\u03c2"}, {7, 22, L"\u0398"}, {7, 39, L"\u03c4\u03cc\u03bd\u03bf\u03c2"},
        {7, 200, L"\x05"}, {7, 256, L"(1) JOY \x05"}, {7, 451, L"\u03a0\u03bf\u03bd\u03c4\u03af\u03ba\u03b9 \x04"},
        {8, 21, L"z"}, {8, 44, L"y"}, {8, 30, L"a"}, {8, 84, L"Necunoscut-84"}, {8, 452, L"MOUSEBUTTON0"},
        {8, 41, L"]"}, {8, 220, L"WINDOWS DREAPTA"},
        {9, 84, L"DESCONHECIDO-84"}, {9, 26, L"\u00b4"}, {9, 27, L"\u00b4"}, {9, 115, L"/"}, {9, 126, L"."},
        {10, 84, L"UNKNOWN-84"}, {10, 157, L"Right Control"}, {10, 183, L"Prnt Scrn"}, {10, 57, L"Spacja"},
        {10, 16, L"q"},
    };
    // Every language is filled before any case is checked. Each case then reads its own saved
    // array, while the one Language object is left on the last language.
    std::vector<std::vector<UString>> names;
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) names.push_back(namesOf(language, l));
    for (const Case& c : cases)
        EXPECT_EQ(names[c.language][c.code], c.name) << "language " << c.language << " code " << c.code;
}

TEST_F(KeyNames, KeyTextsLieInTheLanguagesCodePage) {
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) {
        FontCodePage::Table table;
        // Uses the table named by the language's own code-page text. A name that builtInTable does
        // not know ends the test at that language.
        ASSERT_TRUE(FontCodePage::builtInTable(language.getTextIn(l, TXT_LANGUAGECODEPAGE), table)) << l;
        const std::set<uint32_t> glyphs(table.entries.begin(), table.entries.end());
        for (int32_t i = 0; i <= TXT_DIK_MOUSEBUTTON3; ++i)
            for (const wchar_t* p = language.getTextIn(l, i); *p; ++p)
                EXPECT_TRUE(glyphs.count(static_cast<uint32_t>(*p))) << "language " << l << " identifier " << i
                                                                      << " character " << static_cast<uint32_t>(*p);
    }
}

TEST_F(KeyNames, SetLanguageRenamesTheEnginesInput) {
    // Without an input object there is nothing to rename, and nothing fails.
    ASSERT_EQ(theEngine->input, nullptr);
    // With theEngine->input null, this call must simply return.
    language.setLanguage(1);

    QelInput* input = new QelInput();
    theEngine->input = input;
    // Once an input object is attached, setLanguage itself writes the key names into it; no
    // fillKeyNames call is made here.
    language.setLanguage(1);
    EXPECT_EQ(input->keyNames[14], L"BACKSPACE");
    EXPECT_EQ(input->keyNames[84], L"INCONNUE-84");
    language.setLanguage(6);   // every name is rewritten: none keeps the French text
    EXPECT_EQ(input->keyNames[84], L"-84");
    EXPECT_EQ(input->keyNames[14], L"Backspace");
    // Detached before the delete, so the engine holds no pointer to freed memory when the fixture
    // is torn down.
    theEngine->input = nullptr;
    delete input;
}

}  // namespace
