// The Greek table as the built Language object holds it: rows that name another identifier's
// English text share that very stored text, the quoted stressed words, and the paragraphs whose
// markup departs from English.
#include <gtest/gtest.h>

#include "../qelfx/TextFont.h"
#include "Language.h"
#include "TestSupport.h"
#include "TextIds.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "TextUtils.h"

namespace greektable {

constexpr int32_t kGreek = 7;

class GreekTable : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
    Language language;
};

// Equal texts are stored once across the tables, so a Greek row that reads like another row of
// English (or of Romanian) is that row's pointer, not a copy.
TEST_F(GreekTable, RowsDesignateTheStoredTextsTheyEqual) {
    struct Case {
        int32_t greekRow;
        int32_t otherLanguage;
        int32_t otherRow;
        const wchar_t* text;
    };
    const Case cases[] = {
        {TXT_LANGUAGECOMPOSITECHARS, 0, TXT_NO, L"No"},
        {TXT_THOUSANDSEPARATOR, 0, TXT_DECIMALSEPARATOR, L"."},
        {TXT_THOUSANDSEPARATOR, 0, TXT_DIK_PERIOD, L"."},
        {TXT_DECIMALSEPARATOR, 0, TXT_THOUSANDSEPARATOR, L","},
        {TXT_DECIMALSEPARATOR, 0, TXT_DIK_COMMA, L","},
        {TXT_DIK_Q, 0, TXT_DIK_SEMICOLON, L";"},
        {TXT_CUTSCENEINTRO2X16, 0, TXT_DIK_SEMICOLON, L";"},   // the question mark alone
        {TXT_LANGUAGEREADINGORDER, 0, TXT_LANGUAGEREADINGORDER, L"LTR"},
        {TXT_DIK_UP, 0, TXT_DIK_UP, L"\x05"},
        {TXT_LETTERBOX, 0, TXT_LETTERBOX, nullptr},
        {TXT_PING, 0, TXT_PING, nullptr},
        {TXT_CREDITS10B132, 0, TXT_CREDITS10B132, L"--"},
        {TXT_DIK_OEM_102, 8, TXT_DIK_OEM_102, L"<"},
        {TXT_CREDITS5B4, 8, TXT_CREDITS5B4, L"Brindlemark studios (Espanol)"},
        {TXT_ON, kGreek, TXT_YES, L"\u039d\u03b1\u03b9"},
        {TXT_OFF, kGreek, TXT_NO, L"\u038c\u03c7\u03b9"},
        {TXT_UNLOCKABLEPLASMAWEAPON, kGreek, TXT_WEAPONNAME5, nullptr},
        {TXT_UNLOCKABLEFORKWEAPON, kGreek, TXT_WEAPONNAME6, nullptr},
    };
    for (const Case& c : cases) {
        const wchar_t* greek = language.getTextIn(kGreek, c.greekRow);
        EXPECT_EQ(greek, language.getTextIn(c.otherLanguage, c.otherRow))
            << "Greek row " << c.greekRow << " and row " << c.otherRow << " of language " << c.otherLanguage;
        if (c.text) {
            EXPECT_STREQ(greek, c.text) << c.greekRow;
        }
    }
    // Rows of Greek's own are never a copy of English.
    for (int32_t row : {TXT_OK, TXT_OPTIONS, TXT_SCORE, TXT_CUTSCENEWIN2X11, TXT_SATELLITENAME3})
        EXPECT_STRNE(language.getTextIn(kGreek, row), language.getTextIn(0, row)) << row;
}

TEST_F(GreekTable, StressedCapitalsCarryNoAccent) {
    const std::wstring what = language.getTextIn(kGreek, TXT_CUTSCENEINTRO2X31);
    EXPECT_EQ(what.compare(0, 22, L"\x1e{ffff00}\u03a4\u0399\x1e{000001};!"), 0);
    EXPECT_STREQ(language.getTextIn(kGreek, TXT_CUTSCENESUPERNOVA24), L"\x1e{ffff00}\u03a4\u03a9\u03a1\u0391\x1e{000001}!!!");
}

// Each run of each line, top line first: "<text>" in yellow, "[text]" in any other colour.
std::string greekRunsOf(const TextParagraph& p) {
    std::string out;
    for (BasicLink* l = p.firstChild; l; l = l->next) {
        for (BasicLink* s = l->firstChild; s; s = s->next) {
            const TextSpan* span = static_cast<TextSpan*>(s);
            const bool yellow = span->color == 0xff00ffffu;
            out += (yellow ? "<" : "[") + wideToUtf8(span->text) + (yellow ? ">" : "]");
        }
        out += "/";
    }
    return out;
}

TEST_F(GreekTable, ParagraphsWhoseMarkupDepartsFromEnglish) {
    fxtest::TextFont tf;
    struct Case {
        int32_t row;
        float width;
        const char* runs;
    };
    const Case cases[] = {
        // One stressed word where English stresses none.
        {TXT_CUTSCENEWINGMAN27, 1000.0f, "[Έτοιμος, ]<συνεργάτη>[;]/"},
        {TXT_WAVEBOSSMOTHERHEN4REVISION2, 1000.0f,
         "[Η Μαμά Κότα Mk IV και το ]"
         "<Κανόνι Αυγών>[ της]/"},
        // No forced break where English has one: the width alone cuts the line.
        {TXT_CUTSCENEBURGERHQ21, 1000.0f,
         "[Λυπούμαστε, η παραγγελία "
         "σου δεν μπόρεσε να παραδοθεί. "
         "Έλα ξανά!]/"},
        {TXT_CUTSCENEINTRO1X1, 1000.0f,
         "[Ο ]<Γαλαξίας>[. Ο γαλαξίας "
         "του σπιτιού μας.]/"},
    };
    for (const Case& c : cases) {
        TextParagraph p(language.getTextIn(kGreek, c.row), tf.font, c.width, -1.0f);
        EXPECT_EQ(greekRunsOf(p), c.runs) << c.row;
    }
    // Narrow, the unbroken caption takes as many lines as its words need.
    TextParagraph narrow(language.getTextIn(kGreek, TXT_CUTSCENEBURGERHQ21), tf.font, 60.0f, -1.0f);
    int lines = 0;
    for (BasicLink* l = narrow.firstChild; l; l = l->next) ++lines;
    EXPECT_GT(lines, 2);
}

}  // namespace greektable
