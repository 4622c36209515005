// Paragraphs: word wrapping against a font of known widths, forced breaks, the colour carried
// from line to line, the height, right-to-left order, and texts from outside that must not
// break anything (huge, empty, all markup, silly widths).
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "TextFont.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

using fxtest::shown;

namespace {

const UString TextParagraphM = L"\x1E";

// The drawn text of every line, top first.
std::vector<UString> linesOf(const TextParagraph& p) {
    std::vector<UString> lines;
    for (BasicLink* l = p.firstChild; l; l = l->next) {
        UString text;
        for (BasicLink* s = l->firstChild; s; s = s->next) text += static_cast<TextSpan*>(s)->text;
        lines.push_back(text);
    }
    return lines;
}

std::string joined(const std::vector<UString>& lines) {
    std::string out;
    for (const UString& l : lines) out += "[" + shown(l) + "]";
    return out;
}

class TextParagraphTest : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
    fxtest::TextFont tf;
};

}  // namespace

TEST_F(TextParagraphTest, WrapsAtSpacesAndBars) {
    // Glyphs advance 6, a space 4: "aa bb" is 28 wide.
    struct Case {
        UString text;
        float maxWidth;
        std::vector<UString> lines;
    };
    const Case cases[] = {
        {L"aa bb cc", 28.0f, {L"aa bb", L"cc"}},
        {L"aa bb cc", 27.0f, {L"aa", L"bb", L"cc"}},
        {L"aa bb cc", 1000.0f, {L"aa bb cc"}},
        {L"a|b c", 1000.0f, {L"a", L"b c"}},   // the bar always breaks
        {L"a|b c", 1.0f, {L"a", L"b", L"c"}},
        {L"aa bb cc", 0.0f, {L"aa", L"bb", L"cc"}},   // narrower than every word
        {L"abcdefghij xy", 20.0f, {L"abcdefghij", L"xy"}},   // a long word stands alone
        {TextParagraphM + L"{ff0000}aa bb" + TextParagraphM + L"{000001} cc", 28.0f, {L"aa bb", L"cc"}},   // tags take no room
        {L"a||b", 1000.0f, {L"a", L"", L"b"}},
        {L"|", 1000.0f, {L"", L""}},
    };
    for (const Case& c : cases) {
        TextParagraph p(c.text, tf.font, c.maxWidth, -1.0f);
        EXPECT_EQ(joined(linesOf(p)), joined(c.lines)) << shown(c.text) << " in " << c.maxWidth;
    }
}

TEST_F(TextParagraphTest, WidthIsTheWidestLine) {
    TextParagraph p(L"abcdefghij xy", tf.font, 20.0f, -1.0f);
    EXPECT_EQ(p.width, 60.0f) << "wider than the maximum: one word does not fit";
    TextParagraph q(L"aa bb|c", tf.font, 1000.0f, -1.0f);
    EXPECT_EQ(q.width, 28.0f);
}

TEST_F(TextParagraphTest, ColourCarriesOverToTheNextLine) {
    TextParagraph p(L"abc" + TextParagraphM + L"{ff0000} def" + TextParagraphM + L"{000001} gh", tf.font, 20.0f, -1.0f);
    ASSERT_EQ(joined(linesOf(p)), "[abc][def][gh]");
    const TextLine* first = static_cast<TextLine*>(p.firstChild);
    const TextLine* second = static_cast<TextLine*>(first->next);
    const TextLine* third = static_cast<TextLine*>(second->next);
    EXPECT_EQ(static_cast<TextSpan*>(first->firstChild)->color, TextSpan::kDefaultColor);
    EXPECT_EQ(first->endColor, 0xff0000ffu);
    EXPECT_EQ(static_cast<TextSpan*>(second->firstChild)->color, 0xff0000ffu);
    EXPECT_EQ(static_cast<TextSpan*>(third->firstChild)->color, TextSpan::kDefaultColor);
}

TEST_F(TextParagraphTest, HeightCountsOnlyTheFontsHeightOfTheLastLine) {
    TextParagraph three(L"a|b|c", tf.font, 1000.0f, 20.0f);
    EXPECT_EQ(three.lineHeight, 20.0f);
    EXPECT_EQ(three.height, 3 * 20.0f - (20.0f - 16.0f));
    TextParagraph fontsOwn(L"a|b", tf.font, 1000.0f, -1.0f);
    EXPECT_EQ(fontsOwn.lineHeight, 16.0f);
    EXPECT_EQ(fontsOwn.height, 32.0f);
}

TEST_F(TextParagraphTest, EmptyTextIsOneEmptyLine) {
    TextParagraph p(L"", tf.font, 100.0f, 20.0f);
    EXPECT_EQ(joined(linesOf(p)), "[]");
    EXPECT_EQ(p.width, 0.0f);
    EXPECT_EQ(p.height, 0.0f);
    EXPECT_EQ(static_cast<TextSpan*>(p.firstChild->firstChild)->color, TextSpan::kDefaultColor);
}

TEST_F(TextParagraphTest, RightToLeftPutsTheEndOfTheTextFirst) {
    struct Case {
        UString text;
        float maxWidth;
        std::vector<UString> lines;
    };
    const Case cases[] = {
        {L"aa bb cc", 28.0f, {L"bb cc", L"aa"}},
        {L"aa bb cc", 27.0f, {L"cc", L"bb", L"aa"}},
        {L"aa bb cc", 1000.0f, {L"aa bb cc"}},
        {L"a|b c", 1000.0f, {L"b c", L"a"}},
        {L"xy abcdefghij", 20.0f, {L"abcdefghij", L"xy"}},
    };
    for (const Case& c : cases) {
        TextParagraph p(c.text, tf.font, c.maxWidth, -1.0f, true);
        EXPECT_EQ(joined(linesOf(p)), joined(c.lines)) << shown(c.text) << " in " << c.maxWidth;
    }
}

TEST_F(TextParagraphTest, OutsideTextNeverBreaksIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    UString words, word(100000, L'w');
    for (int i = 0; i < 50000; ++i) words += L"ab ";
    const UString texts[] = {L" ", L"   ", L"|||", TextParagraphM, TextParagraphM + TextParagraphM + L"|" + TextParagraphM + L" {", L"a  b", words, word,
                             TextParagraphM + L"{ff0000}" + words};
    const float widths[] = {-5.0f, 0.0f, 1.0f, 100.0f, nan, std::numeric_limits<float>::infinity()};
    // No clock here: a busy machine makes any time bound fail at random; a layout that never ends
    // meets the test run's own time limit.
    for (bool rightToLeft : {false, true}) {
        for (const UString& text : texts) {
            for (float w : widths) {
                TextParagraph p(text, tf.font, w, -1.0f, rightToLeft);
                ASSERT_NE(p.firstChild, nullptr) << text.size() << " characters in " << w;
                size_t drawn = 0;
                for (const UString& l : linesOf(p)) drawn += l.size();
                EXPECT_LE(drawn, text.size()) << text.size() << " characters in " << w;
            }
        }
    }
}

TEST_F(TextParagraphTest, LongTextWrapsWithinTheWidth) {
    UString words;
    for (int i = 0; i < 20000; ++i) words += L"ab ";
    TextParagraph p(words, tf.font, 100.0f, -1.0f);
    // "ab" is 12 wide and a space 4: seven words (108 with the spaces, 104 without the last) do
    // not fit in 100, six (88) do.
    EXPECT_EQ(p.getCount(), 20000u / 6 + 1);
    EXPECT_EQ(linesOf(p).front(), L"ab ab ab ab ab ab");
    EXPECT_LE(p.width, 100.0f);
}
