// MemoryStream: reads from an owned block with a clamped position.
#include "MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(int32_t blockSize) {
    // A negative size becomes 0; new of zero elements still returns a block that delete[] accepts.
    size = blockSize > 0 ? blockSize : 0;
    data = new uint8_t[static_cast<size_t>(size)];
}

MemoryStream::~MemoryStream() {
    delete[] data;
}

int32_t MemoryStream::read(void* buffer, int32_t count) {
    if (count <= 0) return 0;
    const int32_t available = size - position;
    // Worked: size 10, position 8 and count 5 copy 2 bytes and leave position at 10.
    const int32_t n = count < available ? count : available;
    if (n > 0) std::memcpy(buffer, data + position, static_cast<size_t>(n));
    position += n;
    return n;
}

void MemoryStream::seek(int32_t offset) {
    if (offset < 0) offset = 0;
    if (offset > size) offset = size;
    position = offset;
}
