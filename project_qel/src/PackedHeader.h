// PackedHeader: the fixed front of a packed container file (settings, high scores, profiles):
// product id, version text, the seeded MD5 of everything after the first 64 bytes, and the
// record's length before compression. The zlib stream follows. Integers are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Digest.h"
#include "TextUtils.h"

struct PackedHeader {
    static constexpr size_t kProductIdField = 0;     // UTF-8, NUL-terminated
    static constexpr size_t kProductIdSize = 32;
    static constexpr size_t kVersionField = 32;      // UTF-8, NUL-terminated
    static constexpr size_t kVersionSize = 16;
    static constexpr size_t kDigestField = 48;       // md5Seeded over the packed data
    static constexpr size_t kDigestSize = 16;
    static constexpr size_t kPackedDataField = 64;   // the digest covers from here to the end
    static constexpr size_t kRecordLengthField = 64; // first field of the packed data
    static constexpr size_t kStreamField = 68;       // zlib stream of the record
    static constexpr size_t kSize = 68;              // every fixed byte in front of the stream

    // The largest record we accept from a file: the biggest record the game stores is about
    // 1 MB, so a larger length means a damaged or foreign file, not a reason to allocate.
    static constexpr int32_t kMaxRecordLength = 64 * 1024 * 1024;
    // zlib never expands data more than about 1032 times; a record length beyond that for the
    // stream at hand cannot be genuine.
    static constexpr int64_t kMaxInflateRatio = 1032;

    // The header's two texts; the file always carries the product's own, whatever version text
    // the caller signs with.
    UString productId;
    UString version;
    MD5Digest digest{};
    int32_t recordLength = 0;

    // The product's own header texts.
    static PackedHeader forProduct();

    // Writes kSize bytes. Texts are cut to their fields; bytes after each NUL are zero.
    void write(uint8_t* p) const;
    // False when fewer than kSize bytes are available. Texts are read up to their NUL (or the
    // end of their field); the length is not checked here.
    static bool read(const uint8_t* p, size_t available, PackedHeader& out);

    // Whether a record length read from a file with a stream of streamLength bytes is worth
    // decompressing, before anything is allocated for it.
    static bool isPlausibleRecordLength(int32_t recordLength, size_t streamLength);
};
