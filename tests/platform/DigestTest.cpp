// Digests: CRC-32 against zlib, MD5 against the RFC 1321 vectors and the padding boundaries,
// the seeded form, and the small digest operations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <zlib.h>

#include "Digest.h"

namespace {

// Turns the 16 digest bytes into lowercase hex, two digits per byte, so a result can be compared
// with the published vector strings; the three-char buffer holds the two digits plus the NUL that
// snprintf writes.
std::string hex(const MD5Digest& d) {
    std::string s;
    char b[3];
    for (uint8_t byte : d.bytes) {
        std::snprintf(b, sizeof b, "%02x", byte);
        s += b;
    }
    return s;
}

// Hashes a whole std::string with one md5Block call; the size is cast to int32_t, which the short
// inputs in these tests fit easily.
std::string md5Hex(const std::string& bytes) {
    MD5Digest d;
    md5Block(d, bytes.data(), static_cast<int32_t>(bytes.size()));
    return hex(d);
}

}  // namespace

TEST(Digest, Crc32MatchesZlib) {
    // A zero or negative length counts as empty input, so the result is 0, the CRC of no bytes.
    EXPECT_EQ(crc32Block("abc", 0), 0u);
    EXPECT_EQ(crc32Block("abc", -5), 0u);
    EXPECT_EQ(crc32Block("123456789", 9), 0xCBF43926u);   // the standard check value
    std::string bytes;
    // A fixed byte pattern, so zlib and crc32Block see the same input; the lengths below cover
    // tiny inputs, the 64, 255 and 256 edges, and all 1031 bytes.
    for (int i = 0; i < 1031; ++i) bytes += static_cast<char>((i * 131) ^ (i >> 3));
    for (size_t length : {1u, 2u, 3u, 7u, 64u, 255u, 256u, 1000u, 1031u}) {
        // zlib's crc32 started from 0 gives the plain CRC of the bytes, which is the reference
        // value for crc32Block.
        const uLong expected = crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(length));
        EXPECT_EQ(crc32Block(bytes.data(), static_cast<int32_t>(length)), static_cast<uint32_t>(expected)) << length;
    }
}

TEST(Digest, Md5Rfc1321Vectors) {
    struct Case { std::string input; const char* md5; };
    // MD5 padding adds 0x80, zeros up to 56 mod 64 and an 8-byte length, so 55 bytes fit in one
    // block while 56 need two; 63, 64, 65 and 128 sit on either side of block ends.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // padding boundaries
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
        {std::string(128, 'a'), "e510683b3f5ffe4093d021808bc6ff70"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5Hex(c.input), c.md5) << c.input.size() << " bytes";
    MD5Digest d;
    // A negative length is taken as empty, giving the MD5 of the empty string.
    md5Block(d, "abc", -1);
    EXPECT_EQ(hex(d), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Digest, SeededEqualsBlockWithSeedBytesFirst) {
    MD5Digest seeded;
    // md5Seeded hashes the seed's four bytes followed by the data; this fixed vector pins the
    // result for seed -2 and "record".
    md5Seeded(seeded, -2, "record", 6);
    EXPECT_EQ(hex(seeded), "af37e8ca82cb2da69708408202857385");
    for (int32_t seed : {0, 1, 0x12345678, -1, INT32_MIN}) {
        // With the four seed bytes in front, 59, 60 and 61 data bytes make 63, 64 and 65 hashed
        // bytes, on both sides of a block end; 200 spans several blocks.
        for (size_t length : {0u, 1u, 59u, 60u, 61u, 200u}) {
            const std::string data(length, 'k');
            std::string joined;
            // Seed bytes go lowest first, so 0x12345678 adds 78 56 34 12; the unsigned cast keeps
            // the shift defined for negative seeds such as -1 and INT32_MIN.
            for (int i = 0; i < 4; ++i) joined += static_cast<char>(static_cast<uint32_t>(seed) >> (8 * i));
            joined += data;
            md5Seeded(seeded, seed, data.data(), static_cast<int32_t>(length));
            EXPECT_EQ(hex(seeded), md5Hex(joined)) << seed << " / " << length;
        }
    }
}

TEST(Digest, SmallOperations) {
    MD5Digest a;
    md5Block(a, "abc", 3);
    // readDigest builds a digest from a raw 16-byte array, so the copy must compare equal to its
    // source.
    MD5Digest b = readDigest(a.bytes);
    EXPECT_TRUE(digestEquals(a, b));
    // Flipping one bit of the last byte shows that digestEquals compares all the way to the end.
    b.bytes[15] ^= 1;
    EXPECT_FALSE(digestEquals(a, b));
    // Both clear functions must zero all 16 bytes, after which the two digests compare equal.
    clearDigest(a);
    clearDigest2(b);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.bytes[i], 0);
        EXPECT_EQ(b.bytes[i], 0);
    }
    EXPECT_TRUE(digestEquals(a, b));
}
