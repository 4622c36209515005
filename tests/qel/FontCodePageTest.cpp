// Font code pages: the five built-in tables position by position, the code-point table files with
// their stated counts held against their length, the choice by the code-page text and the two
// composite lists.
#include <gtest/gtest.h>

#include "FontCodePage.h"
#include "Qel.h"
#include "TestSupport.h"

namespace {

std::string bytesOf(const std::vector<int32_t>& ints) {
    std::string out;
    for (int32_t v : ints)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

}  // namespace

// Each case looks up one position in one built-in table, which must exist and hold 256 entries.
// Some positions map to themselves, such as 0x81 in 1252 and 0x98 in 1250, and some map into the
// 0xF8xx range in 1253 and 1255.
TEST(FontCodePage, BuiltInTablesMapPositionsToCodePoints) {
    struct Case { const wchar_t* page; int position; uint32_t codePoint; };
    const Case cases[] = {
        {L"1252", 0x41, 0x41},    {L"1252", 0x80, 0x20AC},  {L"1252", 0x81, 0x81},    {L"1252", 0x9F, 0x178},
        {L"1252", 0xE9, 0xE9},    {L"1252", 0x8D, 0x8D},    {L"1250", 0x8C, 0x15A},   {L"1250", 0xB9, 0x105},
        {L"1250", 0x81, 0x81},    {L"1250", 0x98, 0x98},    {L"1250", 0xFF, 0x2D9},   {L"1251", 0xC0, 0x410},
        {L"1251", 0xFF, 0x44F},   {L"1251", 0x98, 0x98},    {L"1251", 0x88, 0x20AC},  {L"1253", 0xC1, 0x391},
        {L"1253", 0xAA, 0xF8F9},  {L"1253", 0xD2, 0xF8FA},  {L"1253", 0xFF, 0xF8FB},  {L"1253", 0x8C, 0x8C},
        {L"1255", 0xE0, 0x5D0},   {L"1255", 0xCA, 0x5BA},   {L"1255", 0xD9, 0xF88D},  {L"1255", 0xDF, 0xF893},
        {L"1255", 0xFB, 0xF894},  {L"1255", 0xFC, 0xF895},  {L"1255", 0xFF, 0xF896},  {L"1255", 0xA4, 0x20AA},
        {L"1255", 0x9A, 0x9A},    {L"1253", 0x20, 0x20},    {L"1251", 0x7F, 0x7F},
    };
    for (const Case& c : cases) {
        FontCodePage::Table t;
        ASSERT_TRUE(FontCodePage::builtInTable(c.page, t));
        ASSERT_EQ(t.count(), 256);
        // The message names the page and the position, so a failing case can be told apart inside
        // the loop.
        EXPECT_EQ(t.entries[static_cast<size_t>(c.position)], c.codePoint)
            << wideToUtf8(c.page) << " position " << c.position;
    }
    // Every built-in table maps its lower 128 positions to themselves.
    for (const wchar_t* page : {L"1250", L"1251", L"1252", L"1253", L"1255"}) {
        FontCodePage::Table t;
        ASSERT_TRUE(FontCodePage::builtInTable(page, t));
        for (uint32_t i = 0; i < 128; ++i) EXPECT_EQ(t.entries[i], i) << wideToUtf8(page);
    }
}

// Each case holds the serialized ints, the entry count readTable should end with, and the count it
// should report through its out pointer.
TEST(FontCodePage, TableFilesHoldTheirCountAgainstTheirLength) {
    struct Case { std::vector<int32_t> ints; int32_t expectedCount; int32_t stated; };
    const Case cases[] = {
        {{0, 3, 0x41, 0xAC00, 0x3042}, 3, 3},
        {{0, 3, 0x41, 0xAC00, 0x3042, 99}, 3, 3},    // bytes after the table are not read
        {{0, 100, 0x41, 0xAC00}, 2, 100},            // claims more than the file holds
        {{0, -5, 0x41}, 0, -5},
        {{0}, 0, 0},                                  // too short for a count
    };
    for (const Case& c : cases) {
        // bytesOf writes each int as four bytes, low byte first, so {0, 3, 0x41} becomes 12 bytes:
        // a first int, the stated count, then the entries.
        const std::string bytes = bytesOf(c.ints);
        // 12345 is a sentinel, and every case expects it to be overwritten. Even {0}, too short to
        // hold a count, must report 0.
        int32_t stated = 12345;
        const FontCodePage::Table t =
            FontCodePage::readTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &stated);
        // The count is the stated count clipped to the entries that fit. {0, 100, 0x41, 0xAC00}
        // has room for 2, and a stated -5 gives 0.
        EXPECT_EQ(t.count(), c.expectedCount) << c.ints.size();
        EXPECT_EQ(stated, c.stated);
    }
    // A first int of 7 instead of 0 still yields the same three entries. The call also leaves out
    // the out pointer, so that argument may be omitted.
    const std::string bytes = bytesOf({7, 3, 0x41, 0xAC00, 0x3042});
    const FontCodePage::Table t = FontCodePage::readTable(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(t.entries, (std::vector<uint32_t>{0x41, 0xAC00, 0x3042}));
}

// Page names are matched exactly. A trailing space or the lowercase 'korean' is an unknown page,
// while 'Korean' is looked up as the resource 'Korean.codepointLUT', which is not registered here.
TEST(FontCodePageDeathTest, UnknownPagesAndMissingTablesAreFatal) {
    qeltest::BareEngine engine;
    EXPECT_QEL_FATAL(FontCodePage::chooseTable(L"1252 "), "No LUT for codepage '1252 '.");
    EXPECT_QEL_FATAL(FontCodePage::chooseTable(L"korean"), "No LUT for codepage 'korean'.");
    EXPECT_QEL_FATAL(FontCodePage::chooseTable(L"Korean"), "Could not find resource 'Korean.codepointLUT'.");
}

// A list comes back only for the exact switch "Yes" and a page that has one: 1250 gives 16 entries
// and 1252 gives 54. 1251, 'Korean', "yes" and "Y" give none.
TEST(FontCodePage, CompositeListsDependOnPageAndSwitch) {
    struct Case { const wchar_t* page; const wchar_t* composite; size_t count; };
    const Case cases[] = {
        {L"1250", L"Yes", 16}, {L"1252", L"Yes", 54}, {L"1251", L"Yes", 0}, {L"1252", L"No", 0},
        {L"1252", L"yes", 0},  {L"1252", L"Y", 0},    {L"Korean", L"Yes", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontCodePage::compositeList(c.page, c.composite).size(), c.count)
            << wideToUtf8(c.page) << " " << wideToUtf8(c.composite);

    // An absent code point yields an all-zero entry, so a missing composite fails the field checks
    // below instead of crashing.
    auto find = [](const std::vector<FontCodePage::CompositeChar>& list, uint32_t composite) {
        for (const auto& c : list)
            if (c.composite == composite) return c;
        return FontCodePage::CompositeChar{0, 0, 0, 0, 0};
    };
    const auto cp1250 = FontCodePage::compositeList(L"1250", L"Yes");
    const auto a = find(cp1250, 0x105);
    EXPECT_EQ(a.base, uint32_t('a'));
    EXPECT_EQ(a.accent, 0x2DBu);
    EXPECT_EQ(a.accentY, 0);
    // -999 stands for an offset computed from the glyphs, as the setCompositeChar calls in the
    // quad font tests show. Here 0x105 gets a fixed Y of 0 and a computed X.
    EXPECT_EQ(a.accentX, -999);
    const auto z = find(cp1250, 0x17C);
    EXPECT_EQ(z.base, uint32_t('z'));
    EXPECT_EQ(z.accent, 0x2D9u);
    EXPECT_EQ(z.accentY, -999);
    const auto cp1252 = FontCodePage::compositeList(L"1252", L"Yes");
    EXPECT_EQ(find(cp1252, 0xE7).accentY, 0);      // cedilla below
    EXPECT_EQ(find(cp1252, 0xED).base, 0x7Fu);     // small i on the dotless glyph
    EXPECT_EQ(find(cp1252, 0x178).accent, 0xA8u);
}
