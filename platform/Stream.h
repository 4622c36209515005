// Stream: the readable, positionable source every file reader goes through, whether the bytes
// come from a file on disk (FileStream) or from an archive entry unpacked in memory (MemoryStream).
#pragma once

#include <cstdint>

class Stream {
public:
    int32_t size = 0;   // length of the content in bytes; set by the concrete stream

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    virtual ~Stream();

    // Copies up to count bytes into buffer; returns the number copied (0 at the end, -1 when the
    // stream cannot be read at all). Fewer bytes than asked is a short read, not an error.
    virtual int32_t read(void* buffer, int32_t count) = 0;
    // Positions the next read at offset bytes from the start.
    virtual void seek(int32_t offset) = 0;
    // The whole content when the stream holds it in a block the caller may take over; else null.
    virtual uint8_t* getMemory();
};
