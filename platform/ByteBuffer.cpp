// ByteBuffer: owned byte blocks and their decoding to text.
#include "ByteBuffer.h"

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <utility>

const char BOM_UTF8[4] = {'\xEF', '\xBB', '\xBF', '\0'};
const char BOM_FFFE[3] = {'\xFF', '\xFE', '\0'};

ByteBuffer::ByteBuffer(const void* bytes, int32_t count) {
    append(bytes, count);
}

ByteBuffer::ByteBuffer(const ByteBuffer& other) {
    append(other.data, other.length);
}

// Builds the copy first and then moves it in, so if allocating the copy throws, this buffer is
// left as it was.
ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
    if (this != &other) {
        ByteBuffer copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : data(other.data), length(other.length) {
    // The source is left empty with null data, so its destructor and any later append on it still
    // work.
    other.data = nullptr;
    other.length = 0;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
    if (this != &other) {
        delete[] data;
        data = other.data;
        length = other.length;
        other.data = nullptr;
        other.length = 0;
    }
    return *this;
}

ByteBuffer::~ByteBuffer() {
    delete[] data;
}

void ByteBuffer::allocate(int32_t count) {
    // Clearing first frees the old block even when count is 0 or less, which leaves the buffer
    // empty.
    clear();
    if (count <= 0) return;
    data = new uint8_t[static_cast<size_t>(count)];
    length = count;
}

void ByteBuffer::append(const void* bytes, int32_t count) {
    if (count <= 0) return;
    // Keeps length + count within int32_t and throws like a failed new; for example, length
    // INT32_MAX - 1 with count 2 throws.
    if (count > INT32_MAX - length) throw std::bad_alloc();
    uint8_t* block = new uint8_t[static_cast<size_t>(length) + static_cast<size_t>(count)];
    if (length > 0) std::memcpy(block, data, static_cast<size_t>(length));
    std::memcpy(block + length, bytes, static_cast<size_t>(count));
    // The old block is freed only after both copies succeed, so a throwing new leaves the buffer
    // unchanged; each append copies everything already held.
    delete[] data;
    data = block;
    length += count;
}

void ByteBuffer::clear() {
    delete[] data;
    data = nullptr;
    length = 0;
}

void bufferToText(UString& result, const ByteBuffer& buffer) {
    const uint8_t* p = buffer.data;
    // A negative length is read as an empty buffer.
    const size_t n = buffer.length > 0 ? static_cast<size_t>(buffer.length) : 0;
    if (n >= 3 && std::memcmp(p, BOM_UTF8, 3) == 0) {
        result = utf8ToWide(std::string(reinterpret_cast<const char*>(p) + 3, n - 3));
        return;
    }
    if (n >= 2 && std::memcmp(p, BOM_FFFE, 2) == 0) {
        UString text;
        // Reads 4-byte units starting after the 2-byte mark, so 1 to 3 trailing bytes are dropped;
        // with n = 11 the units at 2 and 6 are read and byte 10 is ignored.
        for (size_t at = 2; at + 4 <= n; at += 4) {
            // The units are little-endian: bytes 41 00 00 00 give 0x41.
            const uint32_t unit = static_cast<uint32_t>(p[at]) | (static_cast<uint32_t>(p[at + 1]) << 8) |
                                  (static_cast<uint32_t>(p[at + 2]) << 16) |
                                  (static_cast<uint32_t>(p[at + 3]) << 24);
            if (unit == 0) break;
            text += static_cast<wchar_t>(unit);
        }
        result = text;
        return;
    }
    result = n > 0 ? utf8ToWide(std::string(reinterpret_cast<const char*>(p), n)) : UString();
}
