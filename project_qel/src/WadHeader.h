// WadHeader: the first eight bytes of a data archive, its version and the number of directory
// records that follow. Little-endian, 32-bit signed fields.
#pragma once

#include <cstddef>
#include <cstdint>

// The only archive version the engine reads and the archive tool writes.
constexpr int32_t WAD_VERSION = 2;

struct WadHeader {
    static constexpr size_t kSize = 8;

    int32_t version = WAD_VERSION;
    int32_t count = 0;   // directory records after the header; negative in a damaged file

    // False when fewer than kSize bytes are available; the fields are not checked here.
    static bool read(const uint8_t* p, size_t available, WadHeader& out);
    void write(uint8_t* p) const;

    // File offset just past the header and a directory of count records (64-bit: no overflow).
    static int64_t directoryEnd(int32_t count);
};
