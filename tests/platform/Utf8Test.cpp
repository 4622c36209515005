// UTF-8 <-> UString: the table forms, four-byte forms, and every malformed input (overlong forms and
// surrogates among them) that must decode to U+FFFD without reading past the end.
#include <gtest/gtest.h>

#include "TextUtils.h"

TEST(Utf8, DecodesValidSequences) {
    struct Case { std::string bytes; std::wstring text; };
    const Case cases[] = {
        {"", L""},
        {"abc", L"abc"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},   // a zero byte stays a character
        {"\x7F", L"\x7F"},
        {"\xC2\x80", L"\u0080"},
        {"\xC3\xA9", L"\u00E9"},
        {"\xE2\x82\xAC", L"\u20AC"},
        {"\xEF\xBF\xBF", L"\uFFFF"},
        {"\xF0\x9F\x98\x80", std::wstring(1, static_cast<wchar_t>(0x1F600))},
        {"\xF4\x8F\xBF\xBF", std::wstring(1, static_cast<wchar_t>(0x10FFFF))},
        {"x\xF0\x90\x80\x80y", std::wstring(L"x") + static_cast<wchar_t>(0x10000) + L"y"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToWide(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacter) {
    struct Case { std::string bytes; std::wstring text; };
    const Case cases[] = {
        {"\x80", L"\uFFFD"},                      // stray continuation byte
        {"a\xBF" "b", L"a\uFFFDb"},
        {"\xC3", L"\uFFFD"},                      // cut two-byte sequence
        {"\xE2\x82", L"\uFFFD"},                  // cut three-byte sequence
        {"\xE2", L"\uFFFD"},
        {"\xF0\x9F\x98", L"\uFFFD"},              // cut four-byte sequence
        {"\xC3" "A", L"\uFFFDA"},                 // bad continuation: the next byte is read again
        {"\xE2\x82" "A", L"\uFFFDA"},
        {"\xF0\x9F" "AB", L"\uFFFDAB"},
        {"a\xFF" "b", L"a\uFFFDb"},
        {"\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF", L"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\xF5\x80\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},   // would lie above U+10FFFF
        {"\xF4\x90\x80\x80", L"\uFFFD"},
        // Longer forms than the value needs: none of them may come out as a zero (or a slash).
        {"\xC0\x80", L"\uFFFD"},
        {"\xE0\x80\x80" "a", L"\uFFFDa"},
        {"\xF0\x80\x80\x80", L"\uFFFD"},
        {"\xC0\xAF", L"\uFFFD"},
        {"\xC1\xBF", L"\uFFFD"},
        {"\xE0\x9F\xBF", L"\uFFFD"},
        {"\xF0\x8F\xBF\xBF", L"\uFFFD"},
        // Surrogate halves are no characters of their own.
        {"\xED\xA0\x80", L"\uFFFD"},
        {"\xED\xBF\xBF", L"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToWide(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(Utf8, CutSequenceAtEndOfHeapBlockReadsNothingBeyond) {
    // Under AddressSanitizer a read past the exact-size block would be caught.
    for (const char* lead : {"\xC3", "\xE2\x82", "\xF0\x9F\x98"}) {
        std::string bytes(lead);
        bytes.shrink_to_fit();
        EXPECT_EQ(utf8ToWide(bytes), L"\uFFFD");
    }
}

TEST(Utf8, Encodes) {
    struct Case { std::wstring text; std::string bytes; };
    const Case cases[] = {
        {L"", ""},
        {L"A", "A"},
        {L"\x7F", "\x7F"},
        {L"\u0080", "\xC2\x80"},
        {L"\u00E9", "\xC3\xA9"},
        {L"\u07FF", "\xDF\xBF"},
        {L"\u0800", "\xE0\xA0\x80"},
        {L"\u20AC", "\xE2\x82\xAC"},
        {std::wstring(1, static_cast<wchar_t>(0x10000)), "\xF0\x90\x80\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x1F600)), "\xF0\x9F\x98\x80"},
        {std::wstring(1, static_cast<wchar_t>(0x10FFFF)), "\xF4\x8F\xBF\xBF"},
        {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(-1)), "\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(0xDFFF)), "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wideToUtf8(c.text), c.bytes) << testing::PrintToString(c.bytes);
    }
}

TEST(Utf8, RoundTripsEveryScalarValueClass) {
    std::wstring text;
    for (int32_t c : {0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF})
        text += static_cast<wchar_t>(c);
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
}
