// Names and chat lines from other peers lose the characters that would steer our text layout.
#include <gtest/gtest.h>

#include "PeerText.h"

namespace {

TEST(PeerText, DropsControlCharactersAndLineBreakMarks) {
    struct Case {
        UString in;
        UString out;
    };
    const Case cases[] = {
        {L"", L""},
        {L"Ace", L"Ace"},
        {L"A|ce", L"Ace"},
        {L"||", L""},
        {L"\x1e{ffff00}Red\x1e{000001}", L"{ffff00}Red{000001}"},   // no colour mark survives
        {UString(L"a\0b", 3), L"ab"},
        {L"\x01\x02\x09\x0a\x0d\x1f", L""},
        {L"tab\there", L"tabhere"},
        {L" \x7f\u00a0\u00e9\u05d0\u0416", L" \x7f\u00a0\u00e9\u05d0\u0416"},   // printable and non-ASCII stay
        {L"%s %d", L"%s %d"},   // formatting is the caller's business: names are never formats
        {L"\U0001F600x", L"\U0001F600x"},
    };
    for (const Case& c : cases) EXPECT_EQ(cleanPeerText(c.in), c.out) << wideToUtf8(c.in);
}

}  // namespace
