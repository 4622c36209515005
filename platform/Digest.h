// Digests: CRC-32 (the zlib/PNG one) for datagram fragments and check values, and MD5 (RFC 1321)
// for signing stored and uploaded records, optionally behind a 32-bit seed. No shared state.
#pragma once

#include <cstdint>

// The 16 MD5 bytes in RFC 1321 order; all zero is the empty value of an unsigned record.
struct MD5Digest {
    uint8_t bytes[16];
};
static_assert(sizeof(MD5Digest) == 16, "records store the digest as 16 raw bytes");

// CRC-32 of the bytes; 0 when length is 0 or less.
uint32_t crc32Block(const void* data, int32_t length);
// MD5 of the bytes (of nothing when length is 0 or less).
void md5Block(MD5Digest& out, const void* data, int32_t length);
// MD5 of the seed's four bytes, least significant first, followed by the bytes.
void md5Seeded(MD5Digest& out, int32_t seed, const void* data, int32_t length);

void clearDigest(MD5Digest& digest);
void clearDigest2(MD5Digest& digest);
bool digestEquals(const MD5Digest& a, const MD5Digest& b);
// A copy of the 16 bytes at p.
MD5Digest readDigest(const uint8_t* p);
