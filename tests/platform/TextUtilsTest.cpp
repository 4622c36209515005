// Trimming, upper-casing, file names, splitting and number reading.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "TestSupport.h"
#include "TextUtils.h"

// Only space, tab, CR and LF are trimmed, and only at the two ends; inner blanks and the no-break
// space U+00A0 stay.
TEST(TextUtils, TrimWhitespace) {
    struct Case { std::wstring in, out; };
    const Case cases[] = {
        {L"", L""},
        {L" \t\r\n", L""},
        {L"\t a b \r\n", L"a b"},
        {L"abc", L"abc"},
        {L"  x", L"x"},
        {L"x  ", L"x"},
        {L"\u00A0x\u00A0", L"\u00A0x\u00A0"},   // only the four blanks count
    };
    for (const Case& c : cases) {
        UString text = c.in;
        trimWhitespace(text);
        EXPECT_EQ(text, c.out) << testing::PrintToString(c.in);
    }
}

TEST(TextUtils, ToUpperCase) {
    // Only lower-case letters change; digits, spaces and underscores stay as they are.
    UString text = L"abc xyz 09_";
    toUpperCase(text);
    EXPECT_EQ(text, L"ABC XYZ 09_");
}

TEST(TextUtils, ExtractFileName) {
    struct Case { std::wstring in, out; };
    // Both '/' and '\\' count as separators; the name is what follows the last one, and it is
    // empty when the path ends with a separator.
    const Case cases[] = {
        {L"gfx/ui/logo.tga", L"logo.tga"},
        {L"C:\\data\\a.ini", L"a.ini"},
        {L"folder/", L""},
        {L"name", L"name"},
        {L"", L""},
        {L"a\\b/c", L"c"},
    };
    for (const Case& c : cases) EXPECT_EQ(extractFileName(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(TextUtils, SplitString) {
    struct Case { std::wstring in; wchar_t sep; std::vector<UString> out; };
    // Inner empty pieces are kept but one trailing empty piece is dropped: "a,,b," gives a, "", b;
    // "," gives one empty piece; empty input gives none. With '\n' as separator, a CR just before
    // it is dropped, but a final CR stays, as in "y\r".
    const Case cases[] = {
        {L"a,,b,", L',', {L"a", L"", L"b"}},
        {L",a", L',', {L"", L"a"}},
        {L"", L',', {}},
        {L",", L',', {L""}},
        {L"abc", L',', {L"abc"}},
        {L"x\r\ny\r", L'\n', {L"x", L"y\r"}},
        {L"\r\n\n", L'\n', {L"", L""}},
        {L"x\r,y", L',', {L"x\r", L"y"}},   // CR dropped only for line feeds
    };
    for (const Case& c : cases) EXPECT_EQ(splitString(c.in, c.sep), c.out) << testing::PrintToString(c.in);
}

TEST(TextUtils, ParseNumbers) {
    // parseInt skips leading spaces, reads an optional sign and the digits, stops at the first
    // other character, gives 0 when there are no digits, and clamps overflow to the int32 range,
    // e.g. 99999999999 gives 2147483647.
    EXPECT_EQ(parseInt(L"12abc"), 12);
    EXPECT_EQ(parseInt(L"abc"), 0);
    EXPECT_EQ(parseInt(L""), 0);
    EXPECT_EQ(parseInt(L"  -7"), -7);
    EXPECT_EQ(parseInt(L"+5"), 5);
    EXPECT_EQ(parseInt(L"99999999999"), 2147483647);
    EXPECT_EQ(parseInt(L"-99999999999"), -2147483647 - 1);
    // parseDouble likewise reads a leading decimal number and gives 0 when there is none.
    EXPECT_DOUBLE_EQ(parseDouble(L" 0.5"), 0.5);
    EXPECT_DOUBLE_EQ(parseDouble(L"-2.25xyz"), -2.25);
    EXPECT_DOUBLE_EQ(parseDouble(L"3"), 3.0);
    EXPECT_DOUBLE_EQ(parseDouble(L"x1"), 0.0);
    EXPECT_DOUBLE_EQ(parseDouble(L""), 0.0);
}

TEST(TextUtils, ParseDoubleIgnoresNumericLocale) {
    // Needs a locale with a decimal comma; when none is installed, build one in a temporary folder.
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // The returned string is copied at once, since a later setlocale call may overwrite it.
    const std::string saved = previous ? previous : "C";
    const char* oldLocPath = getenv("LOCPATH");
    const std::string savedLocPath = oldLocPath ? oldLocPath : "";
    qeltest::TempDir dir;
    bool switched = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    // localedef builds a de_DE locale in the temporary folder, and LOCPATH makes setlocale look
    // there.
    if (!switched && system(("localedef -i de_DE -f UTF-8 '" + dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1").c_str()) == 0) {
        setenv("LOCPATH", dir.path().c_str(), 1);
        switched = setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    }
    if (switched) {
        EXPECT_STREQ(localeconv()->decimal_point, ",");
        // Even in a decimal-comma locale, parseDouble takes '.' as the decimal point and stops at
        // ',', so "1,5" gives 1.
        EXPECT_DOUBLE_EQ(parseDouble(L"0.5"), 0.5);
        EXPECT_DOUBLE_EQ(parseDouble(L"1,5"), 1.0);
    }
    // The locale and LOCPATH are restored before the skip, because GTEST_SKIP returns from the
    // test.
    setlocale(LC_NUMERIC, saved.c_str());
    if (oldLocPath) setenv("LOCPATH", savedLocPath.c_str(), 1);
    else unsetenv("LOCPATH");
    if (!switched) GTEST_SKIP() << "no decimal-comma locale available";
}
