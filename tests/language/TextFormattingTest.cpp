// The texts that the game formats, filled the way their callers fill them: the English rows give
// the expected sentences, and every language's rows must take the English argument list without
// the formatter's failure text and show every text argument.
#include <gtest/gtest.h>

#include "TextMarkup.h"
#include "TextTableFiles.h"

namespace {

// The tables are loaded the first time any test asks for them, and later calls return the same
// object. done is set before load runs, so a second call never reloads them, whatever the first
// load produced.
const TextTableFiles& tables() {
    static TextTableFiles loaded;
    static bool done = false;
    if (!done) {
        done = true;
        loaded.load(TextTableFiles::dataFolder());
    }
    return loaded;
}

// The sample arguments, by position: texts, integers and doubles as the callers pass them.
const wchar_t* const kTexts[] = {L"Ann", L"Shift", L"Ctrl", L"Space", L"Left-click"};
// 59.94 shows how each text rounds: a one-decimal conversion prints 59.9 and a no-decimal one
// prints 60. 4.2 printed with two decimals gives the "4.20" in the version sentences.
const int kIntegers[] = {3, 20};
const double kDoubles[] = {59.94, 4.2};

// Formats a text whose conversions are known, and names the texts it passed; false for a
// sequence of conversions that no caller passes.
bool fill(const UString& format, const std::vector<UString>& conversions, UString& out,
          std::vector<UString>& passed) {
    // Maps each conversion to a letter: "%s" becomes 's', "%d" becomes 'd', and anything else (the
    // "%.Nlf" forms) becomes 'f'. For example, {"%s", "%.2lf"} gives "sf".
    std::string kinds;
    for (const UString& c : conversions) kinds += c == L"%s" ? 's' : c == L"%d" ? 'd' : 'f';
    passed.clear();
    // Only the text arguments are recorded in passed. Numbers are left out because a language may
    // print them with other precision: Polish FPSTESTFAIL2 shows 59.9 where English shows 60.
    if (kinds == "s") {
        out = formatString(format, kTexts[0]);
        passed = {kTexts[0]};
    } else if (kinds == "d") {
        out = formatString(format, kIntegers[0]);
    } else if (kinds == "f") {
        out = formatString(format, kDoubles[0]);
    } else if (kinds == "dd") {
        out = formatString(format, kIntegers[0], kIntegers[1]);
    } else if (kinds == "sf") {
        // The version sentences pass the required version as text and the current one as a double,
        // which is why "4.21" must appear verbatim while 4.2 appears as the text formats it.
        out = formatString(format, L"4.21", kDoubles[1]);
        passed = {L"4.21"};
    } else if (kinds == "ss") {
        out = formatString(format, kTexts[4], kTexts[1]);
        passed = {kTexts[4], kTexts[1]};
    } else if (kinds == "ssss") {
        out = formatString(format, kTexts[1], kTexts[2], kTexts[3], kTexts[4]);
        passed = {kTexts[1], kTexts[2], kTexts[3], kTexts[4]};
    } else {
        // Any other sequence fails, and each caller ASSERTs on the result, so a text with a new
        // argument shape stops the test until its argument list is added here.
        return false;
    }
    return true;
}

// Returns null when the language has no table, the row is absent, or the row is not plain text. A
// row marked English falls back to the English table's row for the same name. In the English table
// itself such a row yields null, so the lookup cannot recurse forever.
const UString* textOf(const std::string& iso, const std::string& name) {
    const TextTableFiles::Table* table = tables().language(iso);
    if (!table) return nullptr;
    const auto found = table->find(name);
    if (found == table->end()) return nullptr;
    if (found->second.kind == TextRow::English) return iso == "en" ? nullptr : textOf("en", name);
    return found->second.kind == TextRow::Text ? &found->second.text : nullptr;
}

// Each case takes its conversions from the English text itself. A name missing from the English
// table is skipped rather than failed.
TEST(TextFormatting, EnglishSentencesWithSampleValues) {
    struct Case { const char* name; UString expected; };
    const Case cases[] = {
        {"HELLO", L"Hello, Ann!"},
        {"FPSTESTRESULT", L"Average frames per second: 59.9"},
        {"FPSTESTFAIL2", L"You need at least 60 frames per second."},   // 59.94 with no decimals
        {"FAILEDWITHCODE", L"Failed with status code: 3"},
        {"ERRORREPORTUPLOADING", L"Uploading error data (Ann bytes)."},
        {"ERRORMINVERSIONCLIENT", L"You need at least version 4.21 of the game (you have 4.20)."},
        {"ERRORMINVERSIONSERVER", L"Server must be at least version 4.21 of the game (it's 4.20)."},
        {"CONNECTEDTO", L"Connected to Ann"},
        {"PLAYERLEFT", L"Player 'Ann' has left the game."},
        {"NETMANAGERATTEMPTNORESPONSE", L"Attempt 3: No response."},
        {"UNLOCKED", L"Unlocked: 3/20"},
        {"CHAPTERX", L"Chapter 3"},
        {"WAVEX", L"Wave 3"},
        {"TIPFIRE", L"Press \x1e{ffff00}Left-click\x1e{000001} or \x1e{ffff00}Shift\x1e{000001} to open fire."},
    };
    for (const Case& c : cases) {
        const UString* text = textOf("en", c.name);
        if (!text) continue;
        UString out;
        std::vector<UString> passed;
        ASSERT_TRUE(fill(*text, TextMarkup(*text).placeholders, out, passed)) << c.name;
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

// The argument list is always the one chosen from the English text's conversions, and rows without
// conversions are skipped. A row fails on any of these: the "<XXX>" output, a passed text missing
// from the result, or any '%' left over.
TEST(TextFormatting, EveryLanguageTakesTheEnglishArguments) {
    for (const std::string& iso : TextTableFiles::languageCodes()) {
        const TextTableFiles::Table* table = tables().language(iso);
        if (!table) continue;
        for (const auto& entry : *table) {
            const UString* english = textOf("en", entry.first);
            const UString* text = textOf(iso, entry.first);
            if (!english || !text) continue;
            const std::vector<UString> conversions = TextMarkup(*english).placeholders;
            if (conversions.empty()) continue;
            UString out;
            std::vector<UString> passed;
            ASSERT_TRUE(fill(*text, conversions, out, passed)) << iso << " " << entry.first;
            EXPECT_NE(out, L"<XXX>") << iso << " " << entry.first;
            for (const UString& argument : passed)
                EXPECT_NE(out.find(argument), UString::npos)
                    << iso << " " << entry.first << " does not show " << wideToUtf8(argument) << ": " << wideToUtf8(out);
            EXPECT_EQ(out.find(L'%'), UString::npos) << iso << " " << entry.first << ": " << wideToUtf8(out);
        }
    }
}

// Each language's formatted rows with the sample arguments: whole sentences, every argument where
// the language puts it, a frame rate with the formatter's decimal point in every language.
TEST(TextFormatting, SentencesInEachLanguage) {
    // Unlike the English test, a missing row fails here through ASSERT_NE instead of being
    // skipped.
    struct Case { const char* iso; const char* name; UString expected; };
    const Case cases[] = {
        {"fr", "HELLO", L"Bonjour, Ann\u00a0!"}, {"fr", "WAVEX", L"Vague 3"}, {"fr", "UNLOCKED", L"D\u00e9bloqu\u00e9: 3/20"},
        {"fr", "FPSTESTRESULT", L"Moyenne images / seconde: 59.9"},
        {"fr", "NETMANAGERATTEMPTNORESPONSE", L"Tentative 3: pas de r\u00e9ponse."},
        {"de", "HELLO", L"Hallo Ann!"}, {"de", "WAVEX", L"Welle 3"}, {"de", "UNLOCKED", L"freigeschaltet: 3/20"},
        {"de", "FPSTESTRESULT", L"Durchschnittliche Bildrate pro Sekunde: 59.9 fps"},
        {"de", "NETMANAGERATTEMPTNORESPONSE", L"3. Versuch: Keine Antwort."},
        {"it", "HELLO", L"Ciao, Ann!"}, {"it", "WAVEX", L"Attacco 3"}, {"it", "UNLOCKED", L"Sbloccato: 3/20"},
        {"it", "FPSTESTRESULT", L"Media dei frame al secondo: 59.9"},
        {"it", "NETMANAGERATTEMPTNORESPONSE", L"Tentativo 3: Nessuna risposta."},
        {"es", "HELLO", L"\u00a1Hola, Ann!"}, {"es", "WAVEX", L"Ataque 3"}, {"es", "UNLOCKED", L"Desbloqueado(s): 3/20"},
        {"es", "FPSTESTRESULT", L"Promedio de fotogramas por segundo: 59.9"},
        {"es", "NETMANAGERATTEMPTNORESPONSE", L"Intento n\u00ba 3: no responde."},
        {"ru", "HELLO", L"\u041f\u0440\u0438\u0432\u0435\u0442, Ann!"},
        {"ru", "CHAPTERX", L"\u0427\u0430\u0441\u0442\u044c 3"}, {"ru", "WAVEX", L"\u041d\u0430\u043b\u0451\u0442 3"},
        {"ru", "UNLOCKED", L"\u041e\u0442\u043a\u0440\u044b\u0442\u043e: 3/20"},
        {"ru", "FPSTESTRESULT", L"\u0421\u0440\u0435\u0434\u043d\u044f\u044f \u0447\u0430\u0441\u0442\u043e\u0442\u0430 "
                                L"\u043a\u0430\u0434\u0440\u043e\u0432: 59.9"},
        {"ru", "NETMANAGERATTEMPTNORESPONSE", L"\u041f\u043e\u043f\u044b\u0442\u043a\u0430 3: \u043e\u0442\u0432\u0435"
                                              L"\u0442\u0430 \u043d\u0435\u0442."},
        {"pt", "HELLO", L"Ol\u00e1, Ann!"}, {"pt", "WAVEX", L"Corrida 3"}, {"pt", "UNLOCKED", L"Destravado: 3/20"},
        {"pt", "FPSTESTRESULT", L"M\u00e9dia de imagens por segundo: 59.9"},
        {"pt", "NETMANAGERATTEMPTNORESPONSE", L"Tentativa 3: Sem resposta."},
        {"ro", "HELLO", L"Salut, Ann!"}, {"ro", "WAVEX", L"Valul 3"}, {"ro", "UNLOCKED", L"Deblocat: 3/20"},
        {"ro", "FPSTESTRESULT", L"Media cadrelor pe secund\u0103: 59.9"},
        {"ro", "NETMANAGERATTEMPTNORESPONSE", L"\u00cencercarea 3: niciun r\u0103spuns."},
        {"pl", "HELLO", L"Witaj, Ann!"}, {"pl", "WAVEX", L"Fala 3"}, {"pl", "UNLOCKED", L"Odblokowane:  3/20"},
        {"pl", "FPSTESTRESULT", L"\u015arednia liczba klatek na sekund\u0119: 59.9"},
        {"pl", "FPSTESTFAIL2", L"Potrzeba co najmniej 59.9 klatek na sekund\u0119."},   // one decimal where English has none
        {"pl", "NETMANAGERATTEMPTNORESPONSE", L"Pr\u00f3ba 3: brak odpowiedzi."},
        {"el", "HELLO", L"\u0393\u03b5\u03b9\u03b1 \u03c3\u03bf\u03c5, Ann!"}, {"el", "WAVEX", L"\u039a\u03cd\u03bc\u03b1 3"},
        {"el", "UNLOCKED", L"\u039e\u03b5\u03ba\u03bb\u03b5\u03b9\u03b4\u03c9\u03bc\u03ad\u03bd\u03b1: 3/20"},
        {"el", "FPSTESTRESULT", L"\u039c\u03ad\u03c3\u03bf\u03c2 \u03cc\u03c1\u03bf\u03c2 \u03ba\u03b1\u03c1\u03ad/\u03b4\u03b5\u03c5\u03c4.: 59.9"},
        {"el", "PLAYERJOINED", L"\u039f \u03c0\u03b1\u03af\u03ba\u03c4\u03b7\u03c2 \u00abAnn\u00bb \u03c3\u03c5\u03bd\u03b4\u03ad\u03b8\u03b7\u03ba\u03b5."},
        {"el", "ERRORMINVERSIONCLIENT", L"\u03a7\u03c1\u03b5\u03b9\u03ac\u03b6\u03b5\u03c3\u03b1\u03b9 \u03c4\u03bf\u03c5\u03bb\u03ac\u03c7\u03b9\u03c3\u03c4\u03bf\u03bd "
                                  L"\u03c4\u03b7\u03bd \u03ad\u03ba\u03b4\u03bf\u03c3\u03b7 4.21 \u03c4\u03bf\u03c5 \u03c0\u03b1\u03b9\u03c7\u03bd\u03b9\u03b4\u03b9\u03bf\u03cd "
                                  L"(\u03ad\u03c7\u03b5\u03b9\u03c2 \u03c4\u03b7\u03bd 4.20)."},
    };
    for (const Case& c : cases) {
        const UString* text = textOf(c.iso, c.name);
        ASSERT_NE(text, nullptr) << c.iso << " " << c.name;
        UString out;
        std::vector<UString> passed;
        ASSERT_TRUE(fill(*text, TextMarkup(*text).placeholders, out, passed)) << c.iso << " " << c.name;
        // Comparing in UTF-8 lets gtest print both sentences as readable text when they differ.
        EXPECT_EQ(wideToUtf8(out), wideToUtf8(c.expected)) << c.iso << " " << c.name;
    }
}

// Hebrew is stored as drawn, left to right: the arguments fill the placeholders in stored order,
// so the first one stands leftmost and a reader, going right to left, meets the second key first.
TEST(TextFormatting, HebrewFillsPlaceholdersInStoredOrder) {
    struct Case { const char* name; UString expected; };
    const Case cases[] = {
        {"HELLO", L"!Ann \u05dd\u05d5\u05dc\u05e9"},
        {"UNLOCKED", L"3/20 : \u05d5\u05d7\u05ea\u05e4\u05e0\u05e9 \u05dd\u05d9\u05d8\u05d9\u05e8\u05e4"},
        {"WAVEX", L"3 \u05dc\u05d2"},
        {"NETMANAGERATTEMPTNORESPONSE",
         L".\u05d4\u05d1\u05d5\u05d2\u05ea \u05df\u05d9\u05d0 : 3 \u05df\u05d5\u05d9\u05e1\u05d9\u05e0"},
        {"FPSTESTRESULT", L"59.9 :\u05d4\u05d9\u05d9\u05e0\u05e9\u05dc \u05ea\u05d5\u05e0\u05d5\u05de\u05ea "
                          L"\u05e2\u05e6\u05d5\u05de\u05de"},
        // the required version (the text argument) stands left of the version the player has
        {"ERRORMINVERSIONCLIENT", L".\u05e7\u05d7\u05e9\u05de\u05d4 \u05dc\u05e9 4.21 \u05d4\u05e1\u05e8\u05d2 "
                                  L"\u05ea\u05d5\u05d7\u05e4\u05dc \u05ea\u05e9\u05e8\u05d3\u05e0\u05d5 4.20 "
                                  L"\u05d4\u05e1\u05e8\u05d2 \u05da\u05dc \u05e9\u05d9"},
        {"TIPFIRE", L".\u05e9\u05d0\u05d1 \u05d7\u05d5\u05ea\u05e4\u05dc \u05d9\u05d3\u05db \x1e{ffff00}Left-click"
                    L"\x1e{000001} \u05d5\u05d0 \x1e{ffff00}Shift\x1e{000001} \u05e5\u05d7\u05dc"},
    };
    // The whole test is skipped when the Hebrew table has no HELLO row.
    if (!textOf("he", "HELLO")) GTEST_SKIP() << "no Hebrew table";
    for (const Case& c : cases) {
        const UString* text = textOf("he", c.name);
        ASSERT_NE(text, nullptr) << c.name;
        UString out;
        std::vector<UString> passed;
        ASSERT_TRUE(fill(*text, TextMarkup(*text).placeholders, out, passed)) << c.name;
        EXPECT_EQ(wideToUtf8(out), wideToUtf8(c.expected)) << c.name;
    }
}

}  // namespace
