// Fixed-width text fields: what lands in the field, what is left of the caller's text, and that
// the bytes after the NUL are never touched.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FixedText.h"

namespace {

// One table row: the input text, the field width, the bytes expected before the NUL, and the
// caller's text afterwards, because storeFixedText also shortens the caller's string to what was
// stored.
struct Case {
    const char* name;
    size_t fieldSize;
    UString text;
    std::string stored;   // the field's bytes before the NUL
    UString textAfter;    // the caller's text afterwards
};

// Field filled with a marker, so bytes after the NUL can be checked.
constexpr char kMarker = '\x5A';

}  // namespace

TEST(FixedText, FitsTextIntoField) {
    // é takes two bytes in UTF-8, so 16 of them need 32 bytes; a 32-byte field keeps 31 bytes plus
    // the NUL, which is room for only 15 whole characters.
    const UString e16(16, L'\u00E9');   // 32 bytes of UTF-8
    std::string e15Utf8;
    for (int i = 0; i < 15; ++i) e15Utf8 += "\xC3\xA9";
    // A field keeps fieldSize-1 bytes plus a NUL, and a character that would not fit whole is
    // dropped: 14 'd' plus the three-byte € need 17 bytes, more than 15, so only the 'd's stay,
    // while 12 'd' plus € fill exactly 15. A lone 0xD800 is stored as EF BF BD but stays unchanged
    // in the caller's text.
    const Case cases[] = {
        {"product id", 32, L"KR7Vindledemo", "KR7Vindledemo", L"KR7Vindledemo"},
        {"version", 16, L"4.22", "4.22", L"4.22"},
        {"empty", 16, L"", "", L""},
        {"31 bytes fit in 32", 32, UString(31, L'a'), std::string(31, 'a'), UString(31, L'a')},
        {"32 bytes do not", 32, UString(32, L'a'), std::string(31, 'a'), UString(31, L'a')},
        {"40 bytes cut", 32, UString(40, L'b'), std::string(31, 'b'), UString(31, L'b')},
        {"two-byte characters", 32, e16, e15Utf8, UString(15, L'\u00E9')},
        {"15 bytes fit in 16", 16, UString(15, L'c'), std::string(15, 'c'), UString(15, L'c')},
        {"cut before a three-byte character", 16, UString(14, L'd') + L"\u20AC",
         std::string(14, 'd'), UString(14, L'd')},
        {"three-byte character that fits", 16, UString(12, L'd') + L"\u20AC",
         std::string(12, 'd') + "\xE2\x82\xAC", UString(12, L'd') + L"\u20AC"},
        {"four-byte character cut whole", 16, UString(13, L'f') + L"\U0001F600",
         std::string(13, 'f'), UString(13, L'f')},
        {"no code point becomes EF BF BD", 16, UString(1, static_cast<wchar_t>(0xD800)),
         "\xEF\xBF\xBD", UString(1, static_cast<wchar_t>(0xD800))},
        {"one byte holds only the NUL", 1, L"xyz", "", L""},
    };
    for (const Case& c : cases) {
        char field[40];
        // Prefilling with the marker makes any byte changed past the NUL show up.
        std::memset(field, kMarker, sizeof field);
        UString text = c.text;
        const std::string& expected = c.stored;
        storeFixedText(field, c.fieldSize, text);
        EXPECT_EQ(std::string(field, expected.size()), expected) << c.name;
        EXPECT_EQ(field[expected.size()], '\0') << c.name;
        // Every byte after the terminator must still hold the marker.
        for (size_t i = expected.size() + 1; i < sizeof field; ++i)
            ASSERT_EQ(field[i], kMarker) << c.name << " byte " << i;
        EXPECT_EQ(text, c.textAfter) << c.name;
    }
}

TEST(FixedText, ZeroWidthFieldIsLeftAlone) {
    char field[4] = {kMarker, kMarker, kMarker, kMarker};
    UString text = L"abc";
    // Width 0 leaves no room even for the NUL, so neither the field nor the text may change.
    storeFixedText(field, 0, text);
    EXPECT_EQ(std::string(field, 4), std::string(4, kMarker));
    EXPECT_EQ(text, L"abc");
}

TEST(FixedText, WrappersUseTheirWidths) {
    char field32[32];
    char field16[16];
    UString longText(100, L'z');
    UString longText2(100, L'z');
    // The wrappers keep 31 and 15 bytes plus the NUL, and cut the caller's text to match.
    storeText32(field32, longText);
    storeText16(field16, longText2);
    EXPECT_EQ(std::strlen(field32), 31u);
    EXPECT_EQ(std::strlen(field16), 15u);
    EXPECT_EQ(longText.size(), 31u);
    EXPECT_EQ(longText2.size(), 15u);
}

TEST(FixedText, HugeTextIsCutQuickly) {
    char field[16];
    // Two million two-byte characters: a 16-byte field keeps 7 of them (14 bytes), because an
    // eighth would need 16 bytes plus the NUL.
    UString text(2000000, L'\u00E9');
    storeFixedText(field, sizeof field, text);
    EXPECT_EQ(text, UString(7, L'\u00E9'));
    EXPECT_EQ(std::strlen(field), 14u);
}
