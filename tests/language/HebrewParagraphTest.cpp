// Hebrew texts in the paragraph layout, as stored (display order) and laid out with the reading
// order that choosing Hebrew sets: the last stored line on top, highlights on exactly their stored
// span even where a line wraps inside it, and formatted values in stored order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../qel/FontFixtures.h"
#include "../qelfx/TextFont.h"
#include "FontCodePage.h"
#include "FontQuad.h"
#include "Language.h"
#include "Qel.h"
#include "TestSupport.h"
#include "TextIds.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "TextUtils.h"

namespace hebrew_paragraph_test {

const UString kMark = L"\x1E";
const UString kYellow = kMark + L"{ffff00}";
const UString kPlain = kMark + L"{000001}";
constexpr int32_t kFirstHebrewPosition = 0xE0;   // alef to tav fill 0xE0-0xFA of code page 1255
constexpr int32_t kHebrewLetters = 27;


// Hebrew chosen as a player would (which sets the reading order and the code page), and a font of
// that code page with glyphs of known widths: ASCII and the Hebrew letters advance 6, a space 4.
class HebrewParagraphs : public ::testing::Test {
protected:
    HebrewParagraphs() {
        theEngine->languageMask.clear();
        language.setLanguage(6);
        font = new FontQuad();
        ascii = fonttest::glyphTexture(std::vector<int32_t>(94, 5), 16);
        hebrew = fonttest::glyphTexture(std::vector<int32_t>(kHebrewLetters, 5), 16);
        font->addSourceTexture(ascii, '!');
        font->addSourceTexture(hebrew, kFirstHebrewPosition);
        font->finishLoading();
    }
    ~HebrewParagraphs() override {
        font->destroy();
        ascii->destroy();
        hebrew->destroy();
        FontCodePage::languageCodePage = L"1252";
        FontCodePage::languageCompositeChars = L"Yes";
    }

    struct LayoutCase {
        const char* name;
        UString text;
        float width;
        std::string runs;   // as runsOf gives them
    };
    void expectLaidOut(const std::vector<LayoutCase>& cases) {
        for (const LayoutCase& c : cases) {
            TextParagraph p(c.text, font, c.width, -1.0f, language.readingOrder() != 0);
            EXPECT_EQ(fxtest::paragraphRuns(p), c.runs) << c.name;
        }
    }

    qeltest::BareEngine engine;
    Language language;
    FontQuad* font = nullptr;
    Texture* ascii = nullptr;
    Texture* hebrew = nullptr;
};

TEST_F(HebrewParagraphs, TheFontDrawsEveryHebrewLetter) {
    ASSERT_EQ(language.readingOrder(), 1);
    for (wchar_t c = 0x05D0; c <= 0x05EA; ++c)
        EXPECT_NE(font->getSymbol(static_cast<uint32_t>(c))->pBaseQuad, nullptr) << std::hex << static_cast<int>(c);
}

TEST_F(HebrewParagraphs, TheSegmentAfterTheBarIsTheTopLine) {
    expectLaidOut({
        {"CHANGELANGUAGETEXT", L"ךלש הפשה תא רחבו| שדחמ קחשמה תא לעפה השקבב", 1000.0f,
         "[ שדחמ קחשמה תא לעפה השקבב]/[ךלש הפשה תא רחבו]/"},
        {"ENUMFIRINGMETHOD1DESC", L"Fire faster by tapping manually.|Press the on-screen button to fire.", 1000.0f,
         "[Press the on-screen button to fire.]/[Fire faster by tapping manually.]/"},
        {"three lines", L"שולש|םייתש|תחא", 1000.0f, "[תחא]/[םייתש]/[שולש]/"},
    });
}

TEST_F(HebrewParagraphs, AHighlightColoursExactlyItsStoredSpan) {
    expectLaidOut({
        {"CUTSCENEINTRO2X17", L"?" + kYellow + L"התא" + kPlain + L" ימ", 1000.0f, "[?]<התא>[ ימ]/"},
        {"CUTSCENEINTRO2X17 wrapped", L"?" + kYellow + L"התא" + kPlain + L" ימ", 30.0f, "[ימ]/[?]<התא>/"},
        // The line that comes first on screen holds the end of the span: it starts yellow.
        {"wrapped inside the span", L"!" + kYellow + L"ןכוסמ רוזא" + kPlain + L" הנה", 50.0f,
         "<רוזא>[ הנה]/[!]<ןכוסמ>/"},
        {"spaced letters wrapped", L"!" + kYellow + L"ן כ ו ס מ   ר ו ז א" + kPlain + L" הנה", 60.0f,
         "<ר ו ז א>[ הנה]/[!]<ן כ ו ס מ  >/"},
    });
}

TEST_F(HebrewParagraphs, FormattedValuesStayInStoredOrder) {
    const UString unlocked = L"%d/%d : וחתפנש םיטירפ";
    const UString tipFire = L".תוריל ידכ " + kYellow + L"%s" + kPlain + L" וא " + kYellow + L"%s" + kPlain + L" ץחל";
    const UString hello = L"!%s םולש";
    expectLaidOut({
        {"UNLOCKED", formatStringFrom(&unlocked, 3, 10), 1000.0f, "[3/10 : וחתפנש םיטירפ]/"},
        {"TIPFIRE", formatStringFrom(&tipFire, L"LEFT BUTTON", L"Left Ctrl"), 1000.0f,
         "[.תוריל ידכ ]<LEFT BUTTON>[ וא ]<Left Ctrl>[ ץחל]/"},
        {"TIPFIRE wrapped", formatStringFrom(&tipFire, L"LEFT BUTTON", L"Left Ctrl"), 130.0f,
         "<BUTTON>[ וא ]<Left Ctrl>[ ץחל]/[.תוריל ידכ ]<LEFT>/"},
        {"HELLO", formatStringFrom(&hello, L"Ann Lee"), 1000.0f, "[!Ann Lee םולש]/"},
        // The stored key name itself: the digits 1 then 0, left of the Hebrew words.
        {"DIK_JOYBUTTON10", language.getTextIn(6, TXT_DIK_JOYBUTTON10), 1000.0f, "[10 קיטסיו'ג רותפכ]/"},
    });
}

}  // namespace hebrew_paragraph_test
