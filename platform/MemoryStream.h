// MemoryStream: a block of bytes read like a file; the file manager unpacks an archive entry
// straight into `data` and hands the stream out. Owns the block.
#pragma once

#include "Stream.h"

class MemoryStream : public Stream {
public:
    uint8_t* data = nullptr;   // size bytes, uninitialised until the creator fills them
    int32_t position = 0;      // next byte to read, always within [0, size]

    explicit MemoryStream(int32_t blockSize);   // a negative size makes an empty stream
    ~MemoryStream() override;

    int32_t read(void* buffer, int32_t count) override;
    // Clamped into [0, size], so a read never copies from outside the block.
    void seek(int32_t offset) override;
};
