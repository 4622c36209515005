// English texts that code relies on by their form: the credits script skips the "--" fillers and
// shows every quality-assurance line as it stands, the reserved slots stay empty, and the titles,
// credits and HUD words are drawn by single-line labels, which would show any markup as glyphs.
#include <gtest/gtest.h>

#include <string>

#include "Language.h"
#include "TestSupport.h"
#include "TextIds.h"
#include "TextUtils.h"

namespace {

class EnglishFixedTexts : public ::testing::Test {
protected:
    qeltest::BareEngine engine;
    Language language;   // no language chosen yet: English

    UString text(int32_t id) const { return language.getText(id); }
};

TEST_F(EnglishFixedTexts, FillersAndReservedSlots) {
    struct Range {
        const char* what;
        int32_t first;
        int32_t last;
        const wchar_t* expected;
    };
    const Range ranges[] = {
        {"localisation slots after the last translator", TXT_CREDITS5B9, TXT_CREDITS5B20, L"--"},
        {"the unread name of section 6", TXT_CREDITS6B, TXT_CREDITS6B, L"--"},
        {"quality-assurance slots the script never reads", TXT_CREDITS10B132, TXT_CREDITS10B137, L"--"},
        {"reserved network slots", TXT_NETPLACEHOLDER0, TXT_NETPLACEHOLDERH, L""},
        {"unnamed rows after the HUD words", TXT_UNUSED_1064, TXT_UNUSED_1143, L"(unused)"},
        {"unnamed rows after the tips", TXT_UNUSED_1618, TXT_UNUSED_1627, L"(unused)"},
        {"unnamed rows after the touch texts", TXT_UNUSED_1646, TXT_UNUSED_1660, L"(unused)"},
    };
    for (const Range& r : ranges) {
        for (int32_t id = r.first; id <= r.last; ++id)
            EXPECT_EQ(text(id), UString(r.expected)) << r.what << ", text " << id;
    }
}

TEST_F(EnglishFixedTexts, CreditLinesTheScreenShowsAreNeverBlankOrSkipped) {
    // Steps 7 to 12 of the credits show their names as they stand, and the localisation loop
    // drops a name that is empty or "--": every credited line must hold a real text.
    struct Range {
        int32_t first;
        int32_t last;
    };
    const Range shown[] = {{TXT_CREDITS1A1, TXT_CREDITS1B}, {TXT_CREDITS2A, TXT_CREDITS2B1},
                           {TXT_CREDITS3A, TXT_CREDITS4B},  {TXT_CREDITS5A, TXT_CREDITS5B8},
                           {TXT_CREDITS10A, TXT_CREDITS10B131}};
    for (const Range& r : shown) {
        for (int32_t id = r.first; id <= r.last; ++id) {
            const UString t = text(id);
            EXPECT_FALSE(t.empty()) << "text " << id;
            EXPECT_NE(t, L"--") << "text " << id;
            UString trimmed = t;
            trimWhitespace(trimmed);
            EXPECT_EQ(trimmed, t) << "text " << id << " has blanks at an end";
        }
    }
}

TEST_F(EnglishFixedTexts, LabelTextsCarryNoMarkupOrPlaceholders) {
    // Titles, credits, HUD words, names and the pause texts (816 to 1063) are drawn glyph by glyph
    // and never formatted.
    for (int32_t id = TXT_VEXALUNE; id <= TXT_SENDCHATMESSAGE; ++id) {
        const UString t = text(id);
        for (wchar_t c : t) {
            EXPECT_GE(static_cast<uint32_t>(c), 0x20u) << "text " << id << " holds a control character";
            EXPECT_NE(c, L'|') << "text " << id;
            EXPECT_NE(c, L'%') << "text " << id;
        }
    }
}

}  // namespace
