// WadRecord: one 92-byte directory record of a data archive: the entry's name, where its data
// starts in the file, its size and the bytes it occupies there (smaller when zlib-compressed).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct WadRecord {
    static constexpr size_t kSize = 92;
    static constexpr size_t kNameSize = 80;
    static constexpr size_t kOffsetField = 80;
    static constexpr size_t kSizeField = 84;
    static constexpr size_t kStoredSizeField = 88;
    // A name field whose first byte has the top bit set is scrambled with this key, byte by byte.
    static constexpr uint8_t kScrambleKey = 0xA5;
    // No entry of ours comes near this; a larger size means a damaged directory.
    static constexpr int32_t kMaxEntrySize = 256 * 1024 * 1024;
    // zlib never expands data more than about 1032 times: a compressed entry claiming more than
    // that of its stored bytes is damaged (and would have us set aside its size for nothing).
    static constexpr int64_t kMaxInflateRatio = 1032;

    std::string name;        // UTF-8, NUL-terminated within kNameSize in the file
    int32_t offset = 0;      // from the start of the archive file
    int32_t size = 0;        // uncompressed
    int32_t storedSize = 0;  // == size when stored as is

    // Decodes one record and checks what it can alone: a non-empty name that ends within its
    // field, offset and sizes not negative, sizes within kMaxEntrySize, a compressed size within
    // what its stored bytes can inflate to. On failure returns false
    // and, when problem is given, says what is wrong (out then holds what could be decoded).
    static bool read(const uint8_t* p, size_t available, WadRecord& out, std::string* problem = nullptr);
    // Writes the record as is (names are never scrambled on writing); the name must fit.
    void write(uint8_t* p) const;

    bool isCompressed() const { return storedSize != size; }
    // Whether name fits its field with the NUL after it and will not read as scrambled.
    static bool isWritableName(const std::string& name);
};
