// ByteBuffer: an owned block of bytes of known length, holding a whole file in memory or the
// bytes received from the network; bufferToText turns such a block into a UString.
#pragma once

#include <cstdint>

#include "TextUtils.h"

// Byte-order marks, as NUL-terminated narrow strings. Text files we write start with the first.
extern const char BOM_UTF8[4];    // EF BB BF
extern const char BOM_FFFE[3];    // FF FE

class ByteBuffer {
public:
    uint8_t* data = nullptr;   // null when empty
    int32_t length = 0;

    ByteBuffer() = default;
    ByteBuffer(const void* bytes, int32_t count);   // a copy of count bytes
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    virtual ~ByteBuffer();

    // Replaces the block with an uninitialised one of count bytes (empty for 0 or less).
    void allocate(int32_t count);
    // Adds count bytes at the end; 0 or less does nothing.
    void append(const void* bytes, int32_t count);
    void clear();
};

// Decodes the buffer: after EF BB BF as UTF-8; after FF FE as 32-bit little-endian characters up
// to the first zero; otherwise the whole buffer as UTF-8 (a zero byte stays a character).
void bufferToText(UString& result, const ByteBuffer& buffer);
