// PackedContainer: a fixed-size user record (settings and high scores, player profiles) packed
// with zlib behind a header whose seeded MD5 proves the file was written for this file name and
// version text. Owns the bytes it holds: the file form after pack, the record after unpack.
#pragma once

#include <cstdint>

#include "ByteBuffer.h"
#include "TextUtils.h"

class PackedContainer {
public:
    PackedContainer() = default;
    virtual ~PackedContainer();
    PackedContainer(const PackedContainer&) = delete;
    PackedContainer& operator=(const PackedContainer&) = delete;

    // The container then holds the file form of the bytes; false for a length of 0 or less or
    // when compression fails (the container is then empty).
    bool pack(const void* bytes, int32_t length, int32_t seed);
    // The container then holds the checked record; false for any damage: too short, wrong digest,
    // implausible or (with expectedLength of 0 or more) unexpected record length, bad stream.
    // Lengths are checked before anything is allocated.
    bool unpack(const uint8_t* fileBytes, int32_t fileLength, int32_t seed, int32_t expectedLength = -1);

    // Replaces the file with the container's bytes through a temporary file; false (old file
    // kept) when the container is empty or the write fails.
    bool writeFile(const UString& path);
    // Reads the whole file and unpacks it; false when it does not open, is too large to be ours
    // or does not unpack.
    bool readFile(const UString& path, int32_t seed, int32_t expectedLength = -1);

    void clear() { data.clear(); }
    const uint8_t* getData() const { return data.data; }
    int32_t getLength() const { return data.length; }

    // The digest seed of a container: derived from the file name (without folder) and the
    // version text, so another name or another version gives another seed.
    static int32_t seedFor(const UString& fileName, const UString& versionText);

    // The file manager's two entry points.
    // Packs the bytes with seedFor(fileName, versionText) and saves folder/fileName. A length of
    // 0 writes nothing and succeeds. False, with a warning in the log and the old file kept, when
    // packing or saving fails.
    static bool writePackedFile(const UString& folder, const UString& fileName, const UString& versionText,
                                const void* bytes, int32_t length);
    // Reads folder/fileName signed with that seed into buffer, which must hold exactly length
    // bytes. A length of 0 succeeds without touching the disk. False (buffer untouched) for a
    // missing or damaged file or a record of another length.
    static bool readPackedFile(const UString& folder, const UString& fileName, const UString& versionText,
                               void* buffer, int32_t length);

private:
    ByteBuffer data;
};
