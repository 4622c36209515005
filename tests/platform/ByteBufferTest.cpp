// ByteBuffer and bufferToText: ownership, appending, and the byte-order marks.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "ByteBuffer.h"

// Zero and negative lengths must allocate nothing and leave the pointer alone. allocate sets the
// length to the size asked for instead of adding to it.
TEST(ByteBuffer, AllocateAppendClear) {
    ByteBuffer buffer;
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.length, 0);
    buffer.append("x", 0);
    buffer.append("x", -1);
    EXPECT_EQ(buffer.data, nullptr);
    buffer.append("abc", 3);
    buffer.append("de", 2);
    ASSERT_EQ(buffer.length, 5);
    EXPECT_EQ(std::memcmp(buffer.data, "abcde", 5), 0);
    uint8_t* before = buffer.data;
    buffer.append("zz", 0);
    EXPECT_EQ(buffer.data, before);
    EXPECT_EQ(buffer.length, 5);
    buffer.allocate(10);
    EXPECT_EQ(buffer.length, 10);
    EXPECT_NE(buffer.data, nullptr);
    buffer.clear();
    EXPECT_EQ(buffer.data, nullptr);
    EXPECT_EQ(buffer.length, 0);
}

// A copy gets its own storage, so writing to b leaves a unchanged. A move leaves the source with
// length 0 and a null pointer.
TEST(ByteBuffer, CopiesAreIndependent) {
    ByteBuffer a("hello", 5);
    ByteBuffer b(a);
    b.data[0] = 'j';
    EXPECT_EQ(a.data[0], 'h');
    ByteBuffer c;
    c = a;
    EXPECT_EQ(c.length, 5);
    ByteBuffer d(std::move(c));
    EXPECT_EQ(d.length, 5);
    EXPECT_EQ(c.length, 0);
    EXPECT_EQ(c.data, nullptr);
}

// Without a mark the bytes are read as UTF-8 and an embedded zero is kept. The UTF-8 mark is
// stripped, and a cut mark becomes one replacement character. After the FFFE mark, four-byte
// little-endian units are read up to the first zero unit, and an incomplete last unit is dropped.
TEST(ByteBuffer, BufferToText) {
    struct Case { std::string bytes; std::wstring text; };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "A", L"A"},
        {"AB", L"AB"},
        {"", L""},
        {"\xFF\xFE", L""},
        {"\xEF\xBB\xBF", L""},
        {"\xEF\xBB", L"\uFFFD"},
        {"\xC3\xA9", L"\u00E9"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {std::string("\xFF\xFE" "A\0\0\0" "\xAC\x20\0\0", 10), L"A\u20AC"},
        {std::string("\xFF\xFE" "A\0\0\0" "\0\0\0\0" "B\0\0\0", 14), L"A"},   // up to the first zero
        {std::string("\xFF\xFE" "A\0\0\0" "B\0", 8), L"A"},                   // a cut unit is dropped
    };
    for (const Case& c : cases) {
        ByteBuffer buffer(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        // Starting from "stale" shows that bufferToText replaces the text instead of appending to
        // it.
        UString text = L"stale";
        bufferToText(text, buffer);
        EXPECT_EQ(text, c.text) << testing::PrintToString(c.bytes);
    }
}

// The marks must be null-terminated, so strlen gives their byte counts, 3 and 2.
TEST(ByteBuffer, MarksAreTerminatedNarrowStrings) {
    EXPECT_EQ(std::strlen(BOM_UTF8), 3u);
    EXPECT_EQ(std::memcmp(BOM_UTF8, "\xEF\xBB\xBF", 3), 0);
    EXPECT_EQ(std::strlen(BOM_FFFE), 2u);
    EXPECT_EQ(std::memcmp(BOM_FFFE, "\xFF\xFE", 2), 0);
}
