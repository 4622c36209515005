// formatString / formatText: wide "%s" arguments in every form, the "%%" escape, the 65,535
// character cap and the "<XXX>" failure text.
#include <gtest/gtest.h>

#include "TextUtils.h"

// In formatString, %s takes a wide string, while plain swprintf's %s means a narrow one; width,
// left alignment, precision and the * width all apply to it.
TEST(Format, StringConversionsAreWide) {
    const UString name = L"caf\u00E9";
    EXPECT_EQ(formatString(L"[%s]", name.c_str()), L"[caf\u00E9]");
    EXPECT_EQ(formatString(L"[%-8s]", L"ab"), L"[ab      ]");
    EXPECT_EQ(formatString(L"[%8s]", L"ab"), L"[      ab]");
    EXPECT_EQ(formatString(L"[%.2s]", L"abcdef"), L"[ab]");
    EXPECT_EQ(formatString(L"[%.20s]", L"abc"), L"[abc]");
    EXPECT_EQ(formatString(L"[%*s]", 4, L"x"), L"[   x]");
    EXPECT_EQ(formatString(L"[%ls]", L"already wide"), L"[already wide]");
    EXPECT_EQ(formatString(L"%s%s", L"a", L"b"), L"ab");
}

TEST(Format, EscapedPercentIsLiteral) {
    // A doubled percent prints one percent sign and takes no argument, so "%%s" gives "%s" and
    // "%%%s" prints % and then the argument.
    EXPECT_EQ(formatString(L"%%s"), L"%s");
    EXPECT_EQ(formatString(L"100%% %s", L"done"), L"100% done");
    EXPECT_EQ(formatString(L"%%%s", L"x"), L"%x");
}

TEST(Format, OtherConversions) {
    // The other conversions follow the usual printf rules; %.2lf of 1.005 gives 1.00 because the
    // stored binary value lies just below 1.005.
    EXPECT_EQ(formatString(L"%d|%4d|%02d|%x|%08x", 7, 42, 3, 255, 0xBEEF), L"7|  42|03|ff|0000beef");
    EXPECT_EQ(formatString(L"%lu|%c|%.2lf|%.3lf", 5ul, 'Q', 1.005, 0.5), L"5|Q|1.00|0.500");
    EXPECT_EQ(formatString(L"%s v%s.%s %s %s", L"P", L"1", L"m", L"64bit", L""), L"P v1.m 64bit ");
}

TEST(Format, CapAt65535Characters) {
    const UString exact(65535, L'x');
    // The cap counts characters of the result: 65,535 fit, while 65,536, or 65,535 plus a literal
    // 'a', give "<XXX>".
    EXPECT_EQ(formatString(L"%s", exact.c_str()), exact);
    const UString tooLong(65536, L'x');
    EXPECT_EQ(formatString(L"%s", tooLong.c_str()), L"<XXX>");
    EXPECT_EQ(formatString(L"a%s", exact.c_str()), L"<XXX>");
}

TEST(Format, AssignFormattedWritesTarget) {
    UString target = L"old";
    UString& back = assignFormatted(target, L"%d-%s", 12, L"x");
    // assignFormatted returns the target it wrote to, so the reference can be used at once.
    EXPECT_EQ(&back, &target);
    EXPECT_EQ(target, L"12-x");
}

namespace {
// A variadic wrapper, so formatText is tested with a va_list that its caller built.
UString forward(const wchar_t* format, ...) {
    UString result;
    va_list args;
    va_start(args, format);
    formatText(result, format, args);
    va_end(args);
    return result;
}
}  // namespace

TEST(Format, FormatTextTakesCallersArgumentList) {
    EXPECT_EQ(forward(L"%s=%d", L"k", 9), L"k=9");
    const UString big(70000, L'y');
    // The cap also applies through formatText: 70,000 characters give "<XXX>".
    EXPECT_EQ(forward(L"%s", big.c_str()), L"<XXX>");
}
