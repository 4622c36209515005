// The archive's fixed byte layout: the 92-byte directory record and the 8-byte header, decoded and
// checked field by field, and written back the same way.
#include <cstring>

#include "TestSupport.h"
#include "WadTestArchive.h"

namespace {

// The name is copied up to kNameSize bytes, so a name of that full length has no NUL. The rest of
// the field stays zero. Offset, size and storedSize go little-endian at 80, 84 and 88, filling the
// record up to kSize.
std::vector<uint8_t> recordBytes(const std::string& name, int32_t offset, int32_t size, int32_t storedSize) {
    std::vector<uint8_t> p(WadRecord::kSize, 0);
    std::memcpy(p.data(), name.data(), std::min(name.size(), WadRecord::kNameSize));
    writeLittleEndian32(&p[80], offset);
    writeLittleEndian32(&p[84], size);
    writeLittleEndian32(&p[88], storedSize);
    return p;
}

}  // namespace

TEST(WadRecord, WritesTheFieldsAtTheirOffsetsAndReadsThemBack) {
    WadRecord record;
    record.name = "gfx/sparkB.tga";
    record.offset = 0x01020304;
    record.size = 1000;
    record.storedSize = 600;
    // The buffer is prefilled with 0xEE so the loop at 512 proves that write() zeroes the
    // remainder of the name field instead of leaving it untouched.
    std::vector<uint8_t> p(WadRecord::kSize, 0xEE);
    record.write(p.data());

    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.data())), "gfx/sparkB.tga");
    for (size_t i = record.name.size(); i < WadRecord::kNameSize; ++i) EXPECT_EQ(p[i], 0) << i;
    // Offset 0x01020304 is stored low byte first: 0x04 at 80 through 0x01 at 83.
    EXPECT_EQ(p[80], 0x04);   // little-endian
    EXPECT_EQ(p[83], 0x01);
    EXPECT_EQ(readLittleEndian32(&p[84]), 1000);
    EXPECT_EQ(readLittleEndian32(&p[88]), 600);

    WadRecord back;
    std::string problem;
    ASSERT_TRUE(WadRecord::read(p.data(), p.size(), back, &problem)) << problem;
    EXPECT_EQ(back.name, record.name);
    EXPECT_EQ(back.offset, record.offset);
    EXPECT_EQ(back.size, 1000);
    EXPECT_EQ(back.storedSize, 600);
    // A storedSize (600) smaller than size (1000) marks the entry as compressed, while equal
    // sizes, as at 534, do not.
    EXPECT_TRUE(back.isCompressed());
}

TEST(WadRecord, NameMayFillItsFieldUpToTheNul) {
    const std::string longest(WadRecord::kNameSize - 1, 'n');
    const std::vector<uint8_t> p = recordBytes(longest, 100, 1, 1);
    WadRecord back;
    ASSERT_TRUE(WadRecord::read(p.data(), p.size(), back));
    EXPECT_EQ(back.name, longest);
    EXPECT_FALSE(back.isCompressed());
}

TEST(WadRecord, UnscramblesANameWithTheTopBitSet) {
    std::vector<uint8_t> p = recordBytes("sfx/boom.ogg", 100, 5, 5);
    // The whole name field is XORed, including the zero padding, so the padding also turns into
    // key bytes. read() must still recover exactly the original name.
    for (size_t i = 0; i < WadRecord::kNameSize; ++i) p[i] ^= WadRecord::kScrambleKey;
    ASSERT_NE(p[0] & 0x80, 0);   // the key must mark the first byte of any ASCII name
    WadRecord back;
    ASSERT_TRUE(WadRecord::read(p.data(), p.size(), back));
    EXPECT_EQ(back.name, "sfx/boom.ogg");
}

TEST(WadRecord, RejectsMalformedRecords) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t available;
        const char* problem;
    };
    const std::string full(WadRecord::kNameSize, 'x');   // no NUL anywhere in the field
    // A size of 10*1032+1 from 10 stored bytes is rejected while 10*1032 is accepted at 577, so
    // each stored byte may expand to at most 1032. A stored size of 0 hides even a 1-byte entry. A
    // negative stored size reports the same "negative size" text as a negative size. Available
    // space one byte short of kSize is refused before any field is trusted.
    const Case cases[] = {
        {"name without NUL", recordBytes(full, 100, 1, 1), WadRecord::kSize, "not terminated"},
        {"empty name", recordBytes("", 100, 1, 1), WadRecord::kSize, "empty name"},
        {"negative offset", recordBytes("a", -1, 1, 1), WadRecord::kSize, "negative offset"},
        {"negative size", recordBytes("a", 100, -5, 1), WadRecord::kSize, "negative size"},
        {"negative stored size", recordBytes("a", 100, 5, -1), WadRecord::kSize, "negative size"},
        {"huge size", recordBytes("a", 100, WadRecord::kMaxEntrySize + 1, 10), WadRecord::kSize, "beyond the limit"},
        {"huge stored size", recordBytes("a", 100, 10, 0x7FFFFFFF), WadRecord::kSize, "beyond the limit"},
        {"more than its compressed bytes hold", recordBytes("a", 100, 10 * 1032 + 1, 10), WadRecord::kSize,
         "beyond what its compressed bytes can hold"},
        {"compressed into nothing", recordBytes("a", 100, 1, 0), WadRecord::kSize, "beyond what its compressed"},
        {"cut short", recordBytes("a", 100, 1, 1), WadRecord::kSize - 1, "cut short"},
    };
    for (const Case& c : cases) {
        WadRecord out;
        std::string problem;
        EXPECT_FALSE(WadRecord::read(c.bytes.data(), c.available, out, &problem)) << c.what;
        EXPECT_THAT(problem, testing::HasSubstr(c.problem)) << c.what;
    }
}

TEST(WadRecord, AcceptsCompressedSizesUpToZlibsLargestInflation) {
    struct Case { const char* what; int32_t size; int32_t storedSize; };
    // Zero-length entries are valid. A storedSize larger than size is accepted, so it does not
    // count as an error.
    const Case cases[] = {
        {"largest inflation", 10 * 1032, 10},
        {"stored as is", 4000, 4000},
        {"empty", 0, 0},
        {"compressed larger than the data", 5, 13},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = recordBytes("a", 100, c.size, c.storedSize);
        WadRecord out;
        std::string problem;
        EXPECT_TRUE(WadRecord::read(bytes.data(), bytes.size(), out, &problem)) << c.what << ": " << problem;
    }
}

TEST(WadRecord, WritableNames) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Names run 1 to 79 bytes, leaving room for the NUL. A first byte with the top bit set is
    // refused, while the same UTF-8 bytes after an ASCII prefix are fine. An embedded NUL is
    // refused because read() would stop at it.
    const Case cases[] = {
        {"gfx/a.tga", true},
        {std::string(79, 'a'), true},
        {std::string(80, 'a'), false},          // no room for the NUL
        {"", false},
        {"\xC3\xA9t\xC3\xA9.txt", false},       // would read back as scrambled
        {"gfx/\xC3\xA9t\xC3\xA9.txt", true},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) EXPECT_EQ(WadRecord::isWritableName(c.name), c.ok) << testing::PrintToString(c.name);
}

TEST(WadHeader, RoundTripAndShortInput) {
    WadHeader header;
    header.count = 3;
    uint8_t p[WadHeader::kSize];
    header.write(p);
    // Only count was set, yet write() fills the first little-endian word with 2, and read()
    // reports back WAD_VERSION.
    EXPECT_EQ(readLittleEndian32(p), 2);
    WadHeader back;
    ASSERT_TRUE(WadHeader::read(p, sizeof p, back));
    EXPECT_EQ(back.version, WAD_VERSION);
    EXPECT_EQ(back.count, 3);
    EXPECT_FALSE(WadHeader::read(p, WadHeader::kSize - 1, back));
    // Computed as 8 header bytes plus 3 records of 92 bytes, so the directory ends at 284.
    EXPECT_EQ(WadHeader::directoryEnd(3), 8 + 3 * 92);
    // 64-bit arithmetic: the largest count cannot wrap around.
    EXPECT_EQ(WadHeader::directoryEnd(0x7FFFFFFF), 8 + int64_t{0x7FFFFFFF} * 92);
}
