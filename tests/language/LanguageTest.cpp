// The Language object: construction and its completeness check, language choice with the mask,
// the reading order, the lookups by name and by index, the special keys of every language and
// the detection of the system language.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "FontCodePage.h"
#include "Language.h"
#include "Qel.h"
#include "TestSupport.h"
#include "TextTables.h"

namespace {

// Converts a wide string to UTF-8 so that failure messages can show masks and texts as readable
// characters.
std::string narrow(const std::wstring& w) { return wideToUtf8(w); }

class LanguageTest : public ::testing::Test {
protected:
    // An empty mask makes every index available (see AvailabilityFollowsTheMask), so each test
    // starts from that state unless it sets its own mask.
    void SetUp() override { theEngine->languageMask.clear(); }
    // setLanguage writes the font code page and composite flag into FontCodePage's statics, which
    // persist across tests. Putting the English values back keeps a test that picked Russian or
    // Hebrew from affecting the next one.
    void TearDown() override {
        FontCodePage::languageCodePage = L"1252";
        FontCodePage::languageCompositeChars = L"Yes";
    }
    qeltest::BareEngine engine;
};

using LanguageDeathTest = LanguageTest;

// A fresh Language reports -1 and left-to-right order. Even with no language chosen, getText reads
// English. ASSERT stops at the first null entry, so one gap gives a single failure naming its
// language and index.
TEST_F(LanguageTest, BuiltTablesAreCompleteAndStartWithNoLanguage) {
    Language language;
    EXPECT_EQ(language.getCurrentLanguage(), -1);
    EXPECT_EQ(language.readingOrder(), 0);
    // A lookup that comes too early reads English instead of memory before the table.
    EXPECT_STREQ(language.getText(TXT_LANGUAGEISOCODE), L"en");
    for (int32_t l = 0; l < NUMLANGUAGES; ++l)
        for (int32_t i = 0; i < NUMSTRINGS; ++i) ASSERT_NE(language.getTextIn(l, i), nullptr) << l << " " << i;
}

// These indices are empty in every language. The unused ones are not empty: they all share the
// same "(unused)" filler.
TEST_F(LanguageTest, EmptyTextsArePresentInEveryLanguage) {
    Language language;
    const int32_t emptyEverywhere[] = {TXT_NULL, TXT_PLACEHOLDER0, TXT_PLACEHOLDER1, TXT_PLACEHOLDER2,
                                       TXT_PLACEHOLDER3, TXT_NETPLACEHOLDER0, TXT_NETPLACEHOLDER9,
                                       TXT_NETPLACEHOLDERA, TXT_NETPLACEHOLDERH};
    for (int32_t l = 0; l < NUMLANGUAGES; ++l)
        for (int32_t i : emptyEverywhere) EXPECT_STREQ(language.getTextIn(l, i), L"") << l << " " << i;
    // The indices no screen names share one filler that is not empty.
    const int32_t unused[] = {TXT_UNUSED_602, TXT_UNUSED_603, TXT_UNUSED_1064, TXT_UNUSED_1627, TXT_UNUSED_1660};
    for (int32_t l = 0; l < NUMLANGUAGES; ++l)
        for (int32_t i : unused) EXPECT_STREQ(language.getTextIn(l, i), L"(unused)") << l << " " << i;
}

// The constructor takes a function that may null entries of a flat table indexed language *
// NUMSTRINGS + string before the completeness check runs. The expected messages show the first
// missing entry in language-major order is the one reported. For example, with language 7 string
// 100 and language 3 string 1500 both cleared, language 3 is reached first and its entry is named.
// The quoted part is the English text of the string, so it is empty when English itself lacks the
// entry.
TEST_F(LanguageDeathTest, MissingTextStopsStartWithTheFirstMissingEntry) {
    struct Case {
        const char* what;
        std::function<void(const wchar_t**)> clear;
        const char* message;
    };
    const Case cases[] = {
        {"one entry", [](const wchar_t** t) { t[7 * NUMSTRINGS + 100] = nullptr; },
         "String 100 ('F13') is missing from language 7."},
        {"lower language first",
         [](const wchar_t** t) {
             t[7 * NUMSTRINGS + 100] = nullptr;
             t[3 * NUMSTRINGS + 1500] = nullptr;
         },
         "String 1500 ('"},
        {"lower index first",
         [](const wchar_t** t) {
             t[4 * NUMSTRINGS + 57] = nullptr;
             t[4 * NUMSTRINGS + 14] = nullptr;
         },
         "String 14 ('Esc') is missing from language 4."},
        {"missing from English itself",
         [](const wchar_t** t) {
             t[0 * NUMSTRINGS + 57] = nullptr;
             t[9 * NUMSTRINGS + 2] = nullptr;
         },
         "String 57 ('') is missing from language 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_QEL_FATAL(Language language(c.clear), c.message);
    }
    // The report names the function that found it.
    EXPECT_QEL_FATAL(Language language([](const wchar_t** t) { t[NUMSTRINGS + 5] = nullptr; }), "Function: Language()");
}

// setLanguage falls back to 0 for any index outside 0..10 and for any language the mask rules out.
// Character i of the mask governs language i, and only '1' makes it available. Indices past the
// end of the mask count as unavailable. Language 0 is accepted even when the mask marks it '0'.
// For example, with "00000000001", asking for 10 gives 10, but asking for 9 gives 0.
TEST_F(LanguageTest, SetLanguageClampsAndAppliesTheMask) {
    struct Case {
        const wchar_t* mask;
        int32_t asked;
        int32_t current;
    };
    const Case cases[] = {
        {L"", 0, 0}, {L"", 6, 6}, {L"", 10, 10}, {L"", 11, 0}, {L"", -1, 0}, {L"", INT_MIN, 0}, {L"", INT_MAX, 0},
        {L"1", 0, 0}, {L"1", 3, 0},
        {L"01", 0, 0},   // the fallback is not held against the mask
        {L"01", 1, 1},
        {L"111", 2, 2}, {L"111", 5, 0},   // beyond a short mask: unavailable
        {L"1Y2", 1, 0}, {L"1Y2", 2, 0},   // only '1' makes a language available
        {L"11111111111", 10, 10}, {L"00000000001", 10, 10}, {L"00000000001", 9, 0},
    };
    // The mask is set before the Language is built and before setLanguage, so each case sees its
    // own mask.
    for (const Case& c : cases) {
        theEngine->languageMask = c.mask;
        Language language;
        language.setLanguage(c.asked);
        EXPECT_EQ(language.getCurrentLanguage(), c.current) << narrow(c.mask) << " asked " << c.asked;
    }
}

// With an empty mask every index is available, even 11 and -1, because no range check applies.
// With a non-empty mask, negative indices and those past its end are unavailable. For example,
// "0Y21" makes only index 3 available.
TEST_F(LanguageTest, AvailabilityFollowsTheMask) {
    struct Case {
        const wchar_t* mask;
        int32_t index;
        bool available;
    };
    const Case cases[] = {
        {L"", 0, true}, {L"", 11, true}, {L"", -1, true}, {L"1", 0, true}, {L"1", 1, false}, {L"1", -1, false},
        {L"01", 0, false}, {L"01", 1, true}, {L"0Y21", 1, false}, {L"0Y21", 2, false}, {L"0Y21", 3, true},
        {L"0Y21", 4, false}, {L"0Y21", INT_MIN, false},
    };
    // One Language serves every case: availability reads theEngine's current mask on each call, so
    // changing the mask between calls changes the answer.
    Language language;
    for (const Case& c : cases) {
        theEngine->languageMask = c.mask;
        EXPECT_EQ(language.isLanguageAvailable(c.index), c.available) << narrow(c.mask) << " index " << c.index;
    }
}

// readingOrder is 1 only while the current language's reading-order text is exactly "RTL". Among
// the built tables only language 6 has it, and switching to another language returns the order to
// 0.
TEST_F(LanguageTest, ReadingOrderIsRightToLeftOnlyForExactlyRTL) {
    Language language;
    language.setLanguage(6);
    EXPECT_EQ(language.readingOrder(), 1);
    language.setLanguage(1);
    EXPECT_EQ(language.readingOrder(), 0);
    language.setLanguage(6);
    language.setLanguage(0);
    EXPECT_EQ(language.readingOrder(), 0);
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) {
        language.setLanguage(l);
        EXPECT_EQ(language.readingOrder(), l == 6 ? 1 : 0) << l;
    }

    // Lowercase, padding, prefixes and suffixes all fail, so the comparison is exact.
    const wchar_t* const notRtl[] = {L"rtl", L"RTL ", L"RT", L" RTL", L"RTLX"};
    for (const wchar_t* text : notRtl) {
        Language changed([text](const wchar_t** t) { t[6 * NUMSTRINGS + TXT_LANGUAGEREADINGORDER] = text; });
        changed.setLanguage(6);
        EXPECT_EQ(changed.readingOrder(), 0) << narrow(text);
    }
    // Patching English to "RTL" gives right-to-left order, so the order comes from the text and
    // not from the language index.
    Language englishRtl([](const wchar_t** t) { t[TXT_LANGUAGEREADINGORDER] = L"RTL"; });
    englishRtl.setLanguage(0);
    EXPECT_EQ(englishRtl.readingOrder(), 1);
}

// Each row of cases is in language index order, so cases[l] holds the expected keys of language l.
TEST_F(LanguageTest, SpecialKeysOfEveryLanguage) {
    struct Case {
        const wchar_t* name;
        const wchar_t* iso;
        const wchar_t* codePage;
        const wchar_t* order;
        const wchar_t* composite;
        const wchar_t* thousands;
        const wchar_t* decimal;
    };
    const Case cases[NUMLANGUAGES] = {
        {L"English", L"en", L"1252", L"LTR", L"Yes", L",", L"."},
        {L"Fran\u00e7ais", L"fr", L"1252", L"LTR", L"Yes", L" ", L","},
        {L"Deutsch", L"de", L"1252", L"LTR", L"Yes", L".", L","},
        {L"Italiano", L"it", L"1252", L"LTR", L"Yes", L".", L","},
        {L"Espa\u00f1ol", L"es", L"1252", L"LTR", L"Yes", L".", L","},
        {L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \u044f\u0437\u044b\u043a", L"ru", L"1251", L"LTR", L"No", L" ", L","},
        {L"\u05ea\u05d9\u05e8\u05d1\u05e2", L"he", L"1255", L"RTL", L"No", L",", L"."},
        {L"\u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", L"el", L"1253", L"LTR", L"No", L".", L","},
        {L"Rom\u00e2n\u0103", L"ro", L"1250", L"LTR", L"No", L".", L","},
        {L"Portugu\u00eas", L"pt", L"1252", L"LTR", L"Yes", L".", L","},
        {L"Polski", L"pl", L"1250", L"LTR", L"No", L" ", L","},
    };
    Language language;
    for (int32_t l = 0; l < NUMLANGUAGES; ++l) {
        const Case& c = cases[l];
        EXPECT_STREQ(language.getTextIn(l, TXT_LANGUAGENAME), c.name) << l;
        EXPECT_STREQ(language.getTextIn(l, TXT_LANGUAGEISOCODE), c.iso) << l;
        EXPECT_STREQ(language.getTextIn(l, TXT_LANGUAGECODEPAGE), c.codePage) << l;
        EXPECT_STREQ(language.getTextIn(l, TXT_LANGUAGEREADINGORDER), c.order) << l;
        EXPECT_STREQ(language.getTextIn(l, TXT_LANGUAGECOMPOSITECHARS), c.composite) << l;
        EXPECT_STREQ(language.getTextIn(l, TXT_THOUSANDSEPARATOR), c.thousands) << l;   // U+0020, never U+00A0
        EXPECT_STREQ(language.getTextIn(l, TXT_DECIMALSEPARATOR), c.decimal) << l;
        // The data file of each language is named after its code.
        EXPECT_EQ(utf8ToWide(TextTables::isoCodes[l]), c.iso) << l;
    }
}

// Each case switches to a different page from the one before it, so a value left over from the
// previous setLanguage would fail. TearDown puts the English values back afterwards.
TEST_F(LanguageTest, FontsTakeTheCodePageOfTheLanguageInUse) {
    struct Case {
        int32_t language;
        const wchar_t* codePage;
        const wchar_t* composite;
    };
    const Case cases[] = {{5, L"1251", L"No"}, {0, L"1252", L"Yes"}, {6, L"1255", L"No"},
                          {7, L"1253", L"No"}, {10, L"1250", L"No"}, {9, L"1252", L"Yes"}};
    Language language;
    for (const Case& c : cases) {
        language.setLanguage(c.language);
        EXPECT_EQ(FontCodePage::languageCodePage, c.codePage) << c.language;
        EXPECT_EQ(FontCodePage::languageCompositeChars, c.composite) << c.language;
    }
}

// A known name returns the same pointer as getText for that index. An unknown name gives a
// non-null empty string when the flag is false, and a fatal report naming it when the flag is
// true. Names are case-sensitive: "wavex" is unknown.
TEST_F(LanguageDeathTest, LookupByName) {
    Language language;
    language.setLanguage(2);
    EXPECT_STREQ(language.getTextByString(L"LANGUAGEISOCODE", false), L"de");
    EXPECT_EQ(language.getTextByString(L"WAVEX", true), language.getText(TXT_WAVEX));
    const wchar_t* unknown = language.getTextByString(L"wavex", false);
    ASSERT_NE(unknown, nullptr);
    EXPECT_STREQ(unknown, L"");
    EXPECT_QEL_FATAL(language.getTextByString(L"wavex", true), "Unknown string identifier 'wavex'");

    struct Case {
        const wchar_t* name;
        bool known;
    };
    // "NULL\0X" is passed as a pointer, so it ends at the embedded null and reads as "NULL". The
    // empty name and lowercase forms are not known.
    const Case cases[] = {{L"NULL", true}, {L"LANGUAGENAME", true}, {L"CUTSCENEINTRO1X1", true},
                          {L"STEAM_PRESENSEMULTIPLAYER", true}, {L"", false}, {L"null", false},
                          {L"languagename", false}, {L"NULL\0X", true}};
    for (const Case& c : cases) EXPECT_EQ(language.hasString(c.name), c.known) << narrow(c.name);
}

// insertIdentifier behaves like unordered_map::insert: an existing name keeps its first index
// (GAMEOVER stays 1555), the flag is false, and the map keeps its 1700 entries. A new name is
// added with the given index.
TEST_F(LanguageTest, FirstRegistrationWins) {
    Language language;
    const auto again = language.insertIdentifier(L"GAMEOVER", 5);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->second, 1555);
    EXPECT_EQ(language.findIdentifier(L"GAMEOVER"), 1555);
    EXPECT_EQ(language.getIdentifierMap().size(), 1700u);

    const auto added = language.insertIdentifier(L"NEWNAME", 5);
    EXPECT_TRUE(added.second);
    EXPECT_EQ(language.findIdentifier(L"NEWNAME"), 5);
}

// The expected values follow h = h * 5 + c from h = 0 in 64 bits, with each character taken as a
// signed 32-bit value. For example, "AB" gives 65 * 5 + 66 = 391. L'\xFFFFFFFF' counts as -1, so
// alone it gives all ones, and after "A" it gives 325 - 1 = 324.
TEST_F(LanguageTest, IdentifierHashAndBuckets) {
    struct Case {
        const wchar_t* name;
        uint64_t hash;
    };
    const Case cases[] = {
        {L"", 0},
        {L"A", 65},
        {L"AB", 65 * 5 + 66},
        {L"NULL", ((78ull * 5 + 85) * 5 + 76) * 5 + 76},
        {L"\xFFFFFFFF", 0xFFFFFFFFFFFFFFFFull},   // characters count as signed 32-bit values
        {L"A\xFFFFFFFF", 65ull * 5 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Language::IdentifierHash::hash(c.name), c.hash) << narrow(c.name);
    Language language;
    // The map starts with at least kInitialBuckets buckets and keeps a maximum load factor of 1,
    // so there is at least one bucket per identifier.
    EXPECT_GE(language.getIdentifierMap().bucket_count(), Language::kInitialBuckets);
    EXPECT_LE(language.getIdentifierMap().load_factor(), 1.0f);
    EXPECT_FLOAT_EQ(language.getIdentifierMap().max_load_factor(), 1.0f);
}

// Any index outside [0, NUMSTRINGS), including INT_MIN, INT_MAX and -NUMSTRINGS, yields a non-null
// empty string. Indices inside the range, including both ends, return exactly getText's pointer.
TEST_F(LanguageTest, TextIndexFromOutsideIsChecked) {
    Language language;
    language.setLanguage(0);
    const int32_t outside[] = {-1, NUMSTRINGS, NUMSTRINGS + 1, INT_MIN, INT_MAX, -NUMSTRINGS};
    for (int32_t index : outside) {
        const wchar_t* text = language.getTextChecked(index);
        ASSERT_NE(text, nullptr) << index;
        EXPECT_STREQ(text, L"") << index;
    }
    EXPECT_EQ(language.getTextChecked(TXT_GAMEOVER), language.getText(TXT_GAMEOVER));
    EXPECT_EQ(language.getTextChecked(0), language.getText(0));
    EXPECT_EQ(language.getTextChecked(NUMSTRINGS - 1), language.getText(NUMSTRINGS - 1));
}

// autodetectLanguage receives the LANG value, or null when LANG is unset. A leading language code
// selects the language case-sensitively ("de_DE.UTF-8" gives 2, "DE_de" gives 0). Unknown values
// such as "C", "POSIX", "d" and "" give 0. The mask still applies: "de_DE" gives 2 only when the
// mask allows index 2.
TEST_F(LanguageTest, SystemLanguageDetection) {
    struct Case {
        const char* lang;   // null: LANG unset
        const wchar_t* mask;
        int32_t language;
    };
    const Case cases[] = {
        {nullptr, L"", 0}, {"", L"", 0}, {"d", L"", 0}, {"C", L"", 0}, {"C.UTF-8", L"", 0}, {"POSIX", L"", 0},
        {"de", L"", 2}, {"de_DE.UTF-8", L"", 2}, {"he_IL", L"", 6}, {"pl", L"", 10}, {"DE_de", L"", 0},
        {"xx_YY", L"", 0}, {"de_DE", L"1", 0}, {"de_DE", L"001", 2}, {"de_DE", L"110", 0},
        {"\xC3\xA9t\xC3\xA9", L"", 0},   // a cut multibyte character is no match
    };
    Language language;
    for (const Case& c : cases) {
        theEngine->languageMask = c.mask;
        EXPECT_EQ(language.autodetectLanguage(c.lang), c.language) << (c.lang ? c.lang : "(unset)") << " " << narrow(c.mask);
    }
}

}  // namespace
