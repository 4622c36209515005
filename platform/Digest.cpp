// Digests: table-driven CRC-32 (reflected polynomial 0xEDB88320) and MD5 after RFC 1321.
#include "Digest.h"

#include <array>
#include <cstring>

namespace {

// Builds the 256-entry table at compile time: entry n is what eight shift-and-xor steps leave of
// the single byte n, so crc32Block handles a whole byte per lookup instead of eight bit steps.
constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        // Reflected form: the low bit decides the xor and the value shifts right, matching the
        // right-shifting loop in crc32Block.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = makeCrcTable();

// The MD5 working context: bit count, state words and the pending block.
class Md5Context {
public:
    Md5Context() = default;

    // Tops up a partly filled block first, then hashes whole 64-byte chunks straight from input
    // without copying, and keeps the rest (under 64 bytes) in block. Example: 10 bytes pending and
    // 100 new: 54 complete the block, which is hashed, and the remaining 46 are kept.
    void update(const uint8_t* input, int32_t length) {
        if (length <= 0) return;
        size_t n = static_cast<size_t>(length);
        // The pending count is the total byte count modulo 64, read before this call's bytes are
        // added to bitCount.
        size_t used = static_cast<size_t>((bitCount >> 3) & 63);
        bitCount += static_cast<uint64_t>(n) << 3;
        if (used > 0) {
            const size_t room = 64 - used;
            // Too few bytes to fill the block: they are only stored, and nothing is hashed yet.
            if (n < room) {
                std::memcpy(block + used, input, n);
                return;
            }
            std::memcpy(block + used, input, room);
            transform(block);
            input += room;
            n -= room;
        }
        for (; n >= 64; n -= 64, input += 64) transform(input);
        std::memcpy(block, input, n);
    }

    // Pads as MD5 requires: one 0x80 byte, then zeros up to 56 modulo 64, then the message's bit
    // length as eight bytes, least significant first, which fills and hashes the last block.
    // Example: 60 bytes pending gives padding 120 - 60 = 60, and 60 + 60 + 8 = 128 makes two full
    // blocks.
    void finish(MD5Digest& out) {
        uint8_t lengthBytes[8];
        // The length is captured before padding, because the padding's own update calls advance
        // bitCount.
        for (int i = 0; i < 8; ++i) lengthBytes[i] = static_cast<uint8_t>(bitCount >> (8 * i));
        const size_t used = static_cast<size_t>((bitCount >> 3) & 63);
        const size_t padding = used < 56 ? 56 - used : 120 - used;
        // Only the first byte is 0x80 and the rest are zero; padding is always 1 to 64, so it
        // never reads past pad.
        uint8_t pad[64] = {0x80};
        update(pad, static_cast<int32_t>(padding));
        update(lengthBytes, 8);
        // State words are written least significant byte first, which gives the digest's byte
        // order.
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b) out.bytes[4 * i + b] = static_cast<uint8_t>(state[i] >> (8 * b));
    }

private:
    uint64_t bitCount = 0;
    // The starting chaining values; every new context hashes from these.
    uint32_t state[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    uint8_t block[64] = {};

    // Shifts come only from S (4 to 23), so the right shift by 32 - s stays below 32.
    static uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

    // Hashes one 64-byte block into state: 16 little-endian words go through 64 steps in four
    // rounds of 16, each round with its own mixing function and word order, and the result is
    // added onto the previous state.
    void transform(const uint8_t* in) {
        static constexpr uint32_t K[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static constexpr int S[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        uint32_t x[16];
        // Words are assembled by shifts, so the result does not depend on the host's byte order.
        for (int i = 0; i < 16; ++i)
            x[i] = static_cast<uint32_t>(in[4 * i]) | (static_cast<uint32_t>(in[4 * i + 1]) << 8) |
                   (static_cast<uint32_t>(in[4 * i + 2]) << 16) | (static_cast<uint32_t>(in[4 * i + 3]) << 24);
        uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        for (int i = 0; i < 64; ++i) {
            uint32_t f;
            int g;
            // g picks the message word: i in the first round, then (5i + 1), (3i + 5) and 7i
            // modulo 16; for example i = 17 gives 86 & 15 = 6.
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                g = (5 * i + 1) & 15;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) & 15;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) & 15;
            }
            // Each step rotates the registers: the new b is derived from the old a, and the old d,
            // c and b move to a, d and c.
            const uint32_t next = b + rotl(a + f + K[i] + x[g], S[i]);
            a = d;
            d = c;
            c = b;
            b = next;
        }
        // Adding onto the previous state, modulo 2^32, chains each block to the ones before it.
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
    }
};

}  // namespace

uint32_t crc32Block(const void* data, int32_t length) {
    if (length <= 0) return 0;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // Starts from all ones and inverts at the end; each byte indexes the table with the low eight
    // bits of the running value xor the byte.
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < length; ++i) crc = kCrcTable[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void md5Block(MD5Digest& out, const void* data, int32_t length) {
    Md5Context context;
    context.update(static_cast<const uint8_t*>(data), length);
    context.finish(out);
}

// The seed's bytes and the data go through one context, so the result equals md5Block over the
// four seed bytes followed by the data; seed 1 prepends 01 00 00 00.
void md5Seeded(MD5Digest& out, int32_t seed, const void* data, int32_t length) {
    // Converting to unsigned first keeps the shifts defined for negative seeds; -1 gives four 0xFF
    // bytes.
    const uint32_t s = static_cast<uint32_t>(seed);
    const uint8_t seedBytes[4] = {static_cast<uint8_t>(s), static_cast<uint8_t>(s >> 8),
                                  static_cast<uint8_t>(s >> 16), static_cast<uint8_t>(s >> 24)};
    Md5Context context;
    context.update(seedBytes, 4);
    context.update(static_cast<const uint8_t*>(data), length);
    context.finish(out);
}

void clearDigest(MD5Digest& digest) {
    std::memset(digest.bytes, 0, sizeof digest.bytes);
}

void clearDigest2(MD5Digest& digest) {
    clearDigest(digest);
}

// All 16 bytes are compared, so two cleared digests compare equal.
bool digestEquals(const MD5Digest& a, const MD5Digest& b) {
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// p must point to at least 16 readable bytes; memcpy needs no alignment.
MD5Digest readDigest(const uint8_t* p) {
    MD5Digest digest;
    std::memcpy(digest.bytes, p, sizeof digest.bytes);
    return digest;
}
