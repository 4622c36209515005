// Coloured text lines: tags cut the text into runs, the colour carried to the line's end, widths
// in the font, and malformed tags (text from other players) shown as text with a warning.
#include <gtest/gtest.h>

#include <vector>

#include "TextFont.h"
#include "TextLine.h"
#include "TextSpan.h"

using fxtest::shown;
using fxtest::widthOf;

namespace {

// kDefault is the colour that tag value 000001 switches to.
constexpr UColor kDefault = TextSpan::kDefaultColor;
// kStart is the colour each line begins in. The tests compare runs against it to show which text
// no tag touched.
constexpr UColor kStart = 0xff123456u;
// This one-character string is the mark that opens a colour tag such as {ff0000}.
const UString TextLineM = L"\x1E";

struct ColourRun {
    UString text;
    UColor color;
};

// Walks the line's child spans in order and copies each span's text and colour.
std::vector<ColourRun> runsOf(const TextLine& line) {
    std::vector<ColourRun> runs;
    for (BasicLink* s = line.firstChild; s; s = s->next) {
        const TextSpan* span = static_cast<TextSpan*>(s);
        runs.push_back({span->text, span->color});
    }
    return runs;
}

class TextLineTest : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
    fxtest::TextFont tf;
};

}  // namespace

TEST_F(TextLineTest, TagsCutTheTextIntoColouredRuns) {
    struct Case {
        UString text;
        std::vector<ColourRun> runs;
        UColor endColor;
    };
    // The tag's first byte pair ends up in the colour's low byte, and the alpha is forced to ff.
    // So {ffff00} becomes 0xff00ffff, and {654321} becomes 0xff214365. A tag with no text after it
    // makes no run, but still sets endColor.
    const Case cases[] = {
        {L"Who are " + TextLineM + L"{ffff00}you" + TextLineM + L"{000001}?",
         {{L"Who are ", kStart}, {L"you", 0xff00ffffu}, {L"?", kDefault}},
         kDefault},
        {L"abc" + TextLineM + L"{ff0000}", {{L"abc", kStart}}, 0xff0000ffu},
        {L"", {{L"", kStart}}, kStart},
        {TextLineM + L"{00FF00}x", {{L"x", 0xff00ff00u}}, 0xff00ff00u},   // upper-case digits
        {TextLineM + L"{123456}" + TextLineM + L"{654321}", {}, 0xff214365u},      // tags only: no run at all
        {L"a" + TextLineM + L"{0000ff}" + TextLineM + L"{0000ff}b", {{L"a", kStart}, {L"b", 0xffff0000u}}, 0xffff0000u},
        {L"plain", {{L"plain", kStart}}, kStart},
    };
    for (const Case& c : cases) {
        TextLine line(c.text, tf.font, kStart);
        const std::vector<ColourRun> runs = runsOf(line);
        ASSERT_EQ(runs.size(), c.runs.size()) << shown(c.text);
        // The expected width is the sum of the run widths, so tags add no width.
        float total = 0.0f;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << shown(c.text) << " run " << i;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << shown(c.text) << " run " << i;
            total += widthOf(c.runs[i].text);
        }
        EXPECT_EQ(line.width, total) << shown(c.text);
        EXPECT_EQ(line.endColor, c.endColor) << shown(c.text);
    }
}

TEST_F(TextLineTest, SpansMeasureWithTheirTrailingSpacing) {
    const TextSpan span(L"ab c", tf.font, kDefault);
    // Each glyph counts with its trailing spacing: a is 6, b is 6, the space is 4 and c is 6,
    // giving 22.
    EXPECT_EQ(span.width, 6.0f + 6.0f + 4.0f + 6.0f);
    // Without a font nothing is measured, and the width stays 0.
    const TextSpan unmeasured(L"ab", nullptr, kDefault);
    EXPECT_EQ(unmeasured.width, 0.0f);
}

TEST_F(TextLineTest, MalformedTagsStayTextInTheCurrentColour) {
    struct Case {
        const char* what;
        UString text;
        UString shownText;   // what the line draws
    };
    // In each malformed case the tag text is drawn as written, while a lone mark is dropped. For
    // example, "ab" followed by the mark and "{12" draws "ab{12".
    const Case cases[] = {
        {"cut at the end of the text", L"ab" + TextLineM + L"{12", L"ab{12"},
        {"mark at the very end", L"ab" + TextLineM, L"ab"},
        {"too short", L"ab" + TextLineM + L"{12345}cd", L"ab{12345}cd"},
        {"too long", L"ab" + TextLineM + L"{1234567}cd", L"ab{1234567}cd"},
        {"non-hex digit", L"ab" + TextLineM + L"{12g456}cd", L"ab{12g456}cd"},
        {"signed", L"ab" + TextLineM + L"{-12345}cd", L"ab{-12345}cd"},
        {"space inside", L"ab" + TextLineM + L"{ 12345}cd", L"ab{ 12345}cd"},
        {"no braces", L"ab" + TextLineM + L"[123456]cd", L"ab[123456]cd"},
        {"nothing but marks", TextLineM + TextLineM + TextLineM, L""},
    };
    for (const Case& c : cases) {
        TextLine line(c.text, tf.font, kStart);
        UString drawn;
        for (const ColourRun& r : runsOf(line)) {
            EXPECT_EQ(r.color, kStart) << c.what;
            drawn += r.text;
        }
        EXPECT_EQ(drawn, c.shownText) << c.what;
        EXPECT_EQ(line.endColor, kStart) << c.what;
        EXPECT_EQ(line.width, widthOf(c.shownText)) << c.what;
    }
}

TEST_F(TextLineTest, AWellFormedTagAfterAStrayMarkStillCounts) {
    // The first mark is not followed by a tag and is dropped. The second mark opens a valid tag,
    // so "cd" gets the colour 0xff0000ff.
    TextLine line(L"ab" + TextLineM + TextLineM + L"{ff0000}cd", tf.font, kStart);
    const std::vector<ColourRun> runs = runsOf(line);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, L"ab");
    EXPECT_EQ(runs[1].text, L"cd");
    EXPECT_EQ(runs[1].color, 0xff0000ffu);
}

TEST(TextLineLog, MalformedTagIsLoggedOncePerLine) {
    qeltest::BareEngine engine;
    {
        fxtest::TextFont tf;
        // This line holds two malformed marks, which the expected log text counts as one message
        // with a count of 2.
        TextLine line(L"chat " + TextLineM + L"{zz}" + TextLineM, tf.font, kStart);
        TextLine fine(L"ok " + TextLineM + L"{ff0000}red", tf.font, kStart);
    }
    // The lines and the font are destroyed at the end of the block, before the engine shuts down
    // and the log is read.
    engine.shutDown();
    const std::string log = qeltest::readFileBytes(engine.home().userFolder() + "KR7Vindledemo.log");
    EXPECT_NE(log.find("TextLine(): 2 malformed colour tag(s) shown as text in line 'chat "), std::string::npos) << log;
    EXPECT_EQ(log.find("malformed colour tag(s) shown as text in line 'ok"), std::string::npos);
}

TEST(TextLineTags, ReadsOnlyWellFormedTags) {
    UColor c = 0;
    // The position must point at the mark itself, and the closing brace must be present.
    EXPECT_TRUE(TextLine::readColorTag(L"x\x1E{ff8000}", 1, c));
    EXPECT_EQ(c, 0xff0080ffu);
    // Each failed read must leave c at 7, as the check after them shows.
    c = 7;
    EXPECT_FALSE(TextLine::readColorTag(L"x\x1E{ff8000", 1, c));
    EXPECT_FALSE(TextLine::readColorTag(L"x\x1E{ff8000}", 0, c)) << "no mark there";
    EXPECT_FALSE(TextLine::readColorTag(L"x", 5, c)) << "past the end";
    EXPECT_EQ(c, 7u);
    // Value 1 maps to the default colour, while value 0 keeps full alpha with zero colour bytes.
    EXPECT_EQ(TextLine::tagValueToColor(1), TextSpan::kDefaultColor);
    EXPECT_EQ(TextLine::tagValueToColor(0), 0xff000000u);
    EXPECT_EQ(TextLine::tagValueToColor(0x000002), 0xff020000u);
}
